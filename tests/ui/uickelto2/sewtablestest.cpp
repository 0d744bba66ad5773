#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "dqptables.h"
#include "ebytables.h"
#include "formednames.h"
#include "helppages.h"
#include "lookcodes.h"
#include "museguidetables.h"
#include "picturehelp.h"
#include "setuptables.h"
#include "support/textpattern.h"
#include "uitables.h"

namespace uickelto2_tests {

namespace {

uitables::Source readSource(const std::string& name, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return {name, text.str()};
}

uitables::Inputs projectTables() {
    const std::string data = TQX_SOURCE_DIR "/data/";
    return {readSource("bitmaps", data + "ui/bitmaps-sewing.txt"), readSource("looks", data + "ui/looks-sewing.txt"),
            readSource("views", data + "ui/views-sewing.txt"),     readSource("layout", data + "ui/layout-sewing.txt"),
            readSource("catalogue", data + "param-catalogue.csv"), readSource("pictures", data + "ui/pictures.csv")};
}

// The number of the first line holding the text.
int32_t lineOf(const std::string& text, const std::string& what) {
    const size_t at = text.find(what);
    return at == std::string::npos ? 0 : 1 + static_cast<int32_t>(std::count(text.begin(), text.begin() + at, '\n'));
}

uitables::MuseGuideInputs adviceTables() {
    const std::string data = TQX_SOURCE_DIR "/data/";
    return {
        readSource("bitmaps", data + "ui/bitmaps-museguide.txt"), readSource("looks", data + "ui/looks-museguide.txt"),
        readSource("layout", data + "ui/layout-museguide.txt"),   readSource("catalogue", data + "param-catalogue.csv"),
        readSource("pictures", data + "ui/pictures.csv"),         {"sewpictures", ""}};
}

}  // namespace

TEST(SewTables, TheProjectsTablesHoldTheirTotalsAndNameOnlyKnownThings) {
    uitables::Outputs out;
    std::string error;
    ASSERT_TRUE(uitables::generate(projectTables(), out, error)) << error;
    EXPECT_NE(out.tables.find("kSewBitmapCount = 412;"), std::string::npos);
    EXPECT_NE(out.tables.find("\"ICON_06_013_02NORMAL \""), std::string::npos);
    EXPECT_NE(out.tables.find("kSewViewCount = 14;"), std::string::npos);
    EXPECT_NE(out.helpers.find("void applySewingAspect10(UIF::CUIFWidget* widget);"), std::string::npos);
    // The pictures the manifest lacks, the trailing blank kept; none drawn twice.
    EXPECT_NE(out.pictures.find("\nICON_06_013_02NORMAL ,"), std::string::npos);
    EXPECT_EQ(out.pictures.find("\nSWGBACKGROUND,"), std::string::npos);
    EXPECT_NE(out.pictures.find("\nBUTTONPANELFILEHANDLINGNORMAL,210,70,panel,"), std::string::npos);
    for (const char* stitch : {"F0F0F0", "1414FF"}) EXPECT_EQ(out.pictures.find(stitch), std::string::npos);
}

// A crumb's icon lies on the crumb's own face, so it is drawn as a bare glyph: at the crumb's size
// where a look shows it as the crumb's background (the category crumbs, whose icon the sewing
// settings' section crumb shows too), as an icon's square where a look shows it as an icon.
TEST(SewTables, ACrumbsIconIsABareGlyphAlsoWhereALookShowsItAsBackground) {
    uitables::Outputs out;
    std::string error;
    ASSERT_TRUE(uitables::generate(projectTables(), out, error)) << error;
    for (const char* row :
         {"ICONBREADCRUMBSEWINGSETTINGSNORMAL,60,43,icon,", "ICONBREADCRUMBDECORATIVESTITCHESNORMAL,60,43,icon,",
          "ICONBREADCRUMBALPHABETSNORMAL,60,43,icon,", "ICONBREADCRUMBBUTTONHOLENORMAL,60,43,icon,",
          "ICONBREADCRUMBQUILTINGSTITCHESNORMAL,60,43,icon,", "ICONBREADCRUMBHISTORYSTITCHESNORMAL,60,43,icon,",
          "ICONBREADCRUMBPERSONALPROGRAMNORMAL,28,28,icon,", "ICONBREADCRUMBIDIALOGNORMAL,28,28,icon,"})
        EXPECT_NE(out.pictures.find(std::string("\n") + row), std::string::npos) << row;
    // The face a crumb's icon lies on stays a face.
    EXPECT_NE(out.pictures.find("\nBUTTONPANELBREADCRUMBFOLLOW,65,43,panel,"), std::string::npos);
}

#define kEmptyCard "    panel emptyCard 0 0 800 480 look=aspectPlain"
#define kLeaf "template leaf(n)\n  panel ${n}Leaf 1 1 1 1 look=aspectPlain\n"

// A template's body goes where it is used, at that indentation, with its arguments in place; a
// body may use another template, defined before or after it.
TEST(SewTables, ATemplateExpandsWhereItIsUsed) {
    uitables::Inputs in = projectTables();
    std::string& layout = in.layout.text;
    const size_t at = layout.find(kEmptyCard);
    ASSERT_NE(at, std::string::npos);
    layout.insert(at + std::strlen(kEmptyCard),
                  "\n      use pair(a, 3, \"w1\", [selectCard(tutorialDeck, 1)])\n      use pair(b, 7, \"w2\", [])");
    layout +=
        "template pair(name, x, help, actions)\n"
        "  panel ${name}Frame $x 0 10 10 look=aspectPlain\n"
        "    button ${name}Button 0 0 5 5 look=aspectPlain help=$help click=$actions\n"
        "    use leaf($name)\n" kLeaf;
    uitables::Outputs out;
    std::string error;
    ASSERT_TRUE(uitables::generate(in, out, error)) << error;
    const std::string& t = out.tables;
    // Made in order, each at its place: the frame's children follow it, the second use the first.
    size_t last = 0;
    for (const char* widget : {"\"aFrame\", 3, 0, 10, 10", "\"aButton\", 0, 0, 5, 5", "\"aLeaf\", 1, 1",
                               "\"bFrame\", 7, 0", "\"bButton\"", "\"bLeaf\""}) {
        const size_t found = t.find(widget);
        ASSERT_NE(found, std::string::npos) << widget;
        EXPECT_GT(found, last) << widget;
        last = found;
    }
    // Each button's help, among the settings its row points to.
    const auto settingsOf = [&](const char* name) {
        const size_t row = t.find(name);
        const char* from = "kSewNodeSettings + ";
        const size_t at = t.find(from, row) + std::strlen(from);
        char* end = nullptr;
        const long first = std::strtol(t.c_str() + at, &end, 10);
        const long count = std::strtol(end + 1, nullptr, 10);
        size_t line = t.find('\n', t.find("kSewNodeSettings[] = {")) + 1;
        for (long i = 0; i < first; ++i) line = t.find('\n', line) + 1;
        size_t last = line;
        for (long i = 0; i < count; ++i) last = t.find('\n', last) + 1;
        return t.substr(line, last - line);
    };
    EXPECT_NE(settingsOf("\"aButton\"").find("{TableField::kHelp, TableModel::kNone, 0, 0.0f, 0.0f, \"w1\"}"),
              std::string::npos);
    EXPECT_NE(settingsOf("\"bButton\"").find("{TableField::kHelp, TableModel::kNone, 0, 0.0f, 0.0f, \"w2\"}"),
              std::string::npos);
    // The frames hang below emptyCard, the leaves below their frames.
    const auto parentOf = [&](const char* name) {
        const size_t line = t.rfind("    {", t.find(name));
        return std::atoi(t.c_str() + line + 5);
    };
    const auto indexOf = [&](const char* name) {
        const size_t nodes = t.find("kSewNodes[] = {");
        return static_cast<int>(std::count(t.begin() + static_cast<std::ptrdiff_t>(nodes),
                                           t.begin() + static_cast<std::ptrdiff_t>(t.find(name)), '\n')) -
               1;
    };
    EXPECT_EQ(parentOf("\"aFrame\""), indexOf("\"emptyCard\""));
    EXPECT_EQ(parentOf("\"bFrame\""), indexOf("\"emptyCard\""));
    EXPECT_EQ(parentOf("\"aLeaf\""), indexOf("\"aFrame\""));
    EXPECT_EQ(parentOf("\"bLeaf\""), indexOf("\"bFrame\""));
}

// Each row spoils one table; the generator names the file and the line of the fault.
TEST(SewTables, ABadRowFailsWithItsFileAndLine) {
    struct Case {
        const char* source;
        const char* from;  // replaced once; "" appends `to`
        const char* to;
        const char* where;  // the text whose line is reported ("" the last line or line 1)
        const char* reason;
        int32_t below = 0;  // lines below `where`
    };
    const Case cases[] = {
        {"bitmaps", "\"LOCK\"\n", "", "", "411 bitmaps, 412 expected"},
        // A total is the file's own line: a fault of the total names that line; none is a fault.
        {"bitmaps", "totals bitmaps=412", "totals bitmaps=413", "totals bitmaps=413", "412 bitmaps, 413 expected"},
        {"views", "totals views=14", "", "", "no total of views"},
        {"views", "totals views=14", "totals views=14 views=15", "views=15", "total views given twice"},
        {"bitmaps", "\"LOCK\"\n", "\"LOCK\"\n\"LOCK\"\n", "\"LOCK\"", "named twice", 1},
        {"bitmaps", "\"LOCK\"\n", "\"lock\"\n", "\"lock\"", "capitals"},
        {"looks", "bg \"SWGBACKGROUND\"", "bg \"SWGBACKGROUNDX\"", "SWGBACKGROUNDX",
         "unknown bitmap \"SWGBACKGROUNDX\""},
        {"looks", "look aspect53", "look aspect380", "aspect380", "unknown look name"},
        {"looks", "look aspect53", "look aspect52",
         "look aspect52 serves breadcrumb-field 60x43 with-model x13\n  0: frame 1; bg "
         "\"BUTTONPANELBREADCRUMBFIRST\" (0, 0, 1, 0, 0); caption",
         "given twice"},
        {"looks", "stem \"BUTTONPANELKEYBOARD1\" key", "stem \"BUTTONPANELKEYBOARD1\" keys", "keys",
         "unknown suffix set keys"},
        {"looks", "  1: icon \"ICON_11_001_01DISABLED\"", "  1: frame 1; icon \"ICON_11_001_01DISABLED\"", "1: frame 1",
         "a derived state gets no frame kind"},
        {"looks", "  0: frame 1; bg \"PANELIDIALOGNORMAL\" (2, 0, 1, 0, 0)",
         "  3: bg \"PANELIDIALOGNORMAL\" (2, 0, 1, 0, 0)", "3: bg \"PANELIDIALOGNORMAL\"", "before its base state"},
        {"looks", "caption (255, 255, 255, 0) font 3\n", "caption (255, 255, 255, 0) size 3\n", "size 3",
         "a text names its font"},
        {"looks", "look aspect376 serves close-button 74x70\n  stem \"BUTTONPANELCLOSE\" confirm-key\n", "", "",
         "381 looks, 382 expected (aspect376 is missing)"},
        {"views", "view \"SaveCombiView\"", "view \"CombiView\"",
         "mode=3 highlightMode=0 frameStyle=1 combinationRepeats=1", "missing or twice"},
        {"views", "zoom=0.9\n", "zoom=0.9 sparkle=1\n", "sparkle", "unknown view setting sparkle"},
        {"layout", "look=aspectBackground", "look=aspectBackgroun", "look=aspectBackgroun\n",
         "unknown look aspectBackgroun"},
        {"layout", "model=win.appValueModel", "model=win.noSuchModel", "noSuchModel", "unknown model win.noSuchModel"},
        {"layout", "cards=14", "cards=15", "cards=15", "deck mainViewDeck has 14 cards, 15 expected"},
        {"layout", "deck appDeck 0 0 800 480 cards=2 model", "deck appDeck 0 0 800 480 model", "deck appDeck",
         "a card deck gives its cards"},
        {"layout", "panel emptyCard 0 0 800 480 look=aspectPlain",
         "panel emptyCard 0 0 800 480 look=aspectPlain model=param(99999)", "param(99999)", "unknown parameter 99999"},
        {"layout", "noExitFader(mainViewDeck)", "noExitFader(leftPanel)", "noExitFader(leftPanel)",
         "leftPanel is not a card deck"},
        {"layout", "noExitFader(mainViewDeck)", "selectCard(nowhere, 1)", "selectCard(nowhere",
         "unknown widget nowhere"},
        {"layout", "noExitFader(mainViewDeck)", "exitFader(mainViewDeck, rightPanelDeck, 1)",
         "exitFader(mainViewDeck, rightPanelDeck, 1)]", "exitFader takes 8 arguments"},
        {"layout", "panel leftPanel 70 0 380 480 look=aspectPlain",
         "panel leftPanel 70 0 380 480 look=aspectPlain hide=[noExitFader(rightPanelDeck); "
         "noExitFader(nextDeck)]\n                deck nextDeck 0 0 10 10 cards=1 look=aspectPlain\n        "
         "          panel - 0 0 1 1 look=aspectPlain",
         "noExitFader(nextDeck)", "refers to a widget made later: nextDeck"},
        {"layout", "panel edgeBar 0 0 80 480 look=aspectPlain", "panel edgeBar 0 0 80 480", "panel edgeBar",
         "a widget names its look"},
        {"layout", "panel edgeBar", "   panel edgeBar", "   panel edgeBar", "indent by two blanks"},
        {"layout", "", "panel second 0 0 1 1 look=aspectPlain\n", "panel second", "one root only"},
        {"layout", "panel edgeBar 0 0 80 480 look=aspectPlain", "bargraph edgeBar 0 0 80 480 range=40 look=aspectPlain",
         "edgeBar 0 0 80 480 range", "range is minimum:maximum"},
        {"layout", "panel edgeBar 0 0 80 480 look=aspectPlain",
         "panel edgeBar 0 0 80 480 model=sum(param(SEW_BALANCE_X), x) look=aspectPlain", "edgeBar 0 0 80 480 model=sum",
         "unknown model x"},
        {"layout", "panel edgeBar 0 0 80 480 look=aspectPlain", "panel edgeBar 0 0 80 480 step=1 look=aspectPlain",
         "edgeBar 0 0 80 480 step", "step is a value button's setting"},
        {"layout", "page=$page back=$back", "page=$page back=nowhere", "", "unknown widget nowhere"},
        {"layout", "page=$page back=$back", "page=$page back=tutorialPageDeck", "", "is not an action button"},
        {"layout", "cards=2 autosteponce=1", "cards=2 autosteponce=0", "autosteponce=0",
         "autosteponce takes a number of ticks above 0"},
        {"layout", "panel - 37 28 655 425 look=aspectPlain", "panel - 37 28 655 425 look=aspectPlain page=\"t155.htm\"",
         "aspectPlain page=", "page is an HTML panel's setting"},
        {"layout", "panel edgeBar 0 0 80 480 look=aspectPlain", "panel edgeBar 0 0 80 480 look=Q(X)", "look=Q(X)",
         "unknown look code Q"},
        {"layout", "panel edgeBar 0 0 80 480 look=aspectPlain", "panel edgeBar 0 0 80 480 look=T(ICON_06_012_01)",
         "edgeBar 0 0 80 480 look=T(", "look code T takes TOP, MIDDLE or BOTTOM"},
        {"layout", "panel edgeBar 0 0 80 480 look=aspectPlain", "panel edgeBar 0 0 80 480 look=R(ICON_06_002_01, UP)",
         "edgeBar 0 0 80 480 look=R(", "look code R takes an icon stem"},
        {"layout", "panel edgeBar 0 0 80 480 look=aspectPlain", "panel edgeBar 0 0 80 480 look=D(LEFT)",
         "edgeBar 0 0 80 480 look=D(", "LEFT is not TOP, BOTTOM or BOTH"},
        {"layout", "panel edgeBar 0 0 80 480 look=aspectPlain", "panel edgeBar 0 0 80 480 look=R(ICON_NONE_)",
         "edgeBar 0 0 80 480 look=R(", "unknown bitmap \"ICON_NONE_NORMAL\""},
        {"layout", "panel edgeBar 0 0 80 480 look=aspectPlain", "panel edgeBar 0 0 80 480 look=CLOSE+[3: frame 1]",
         "edgeBar 0 0 80 480 look=CLOSE", "a derived state gets no frame kind"},
        {"layout", "panel edgeBar 0 0 80 480 look=aspectPlain", "panel edgeBar 0 0 80 480 look=M[0: frame 1]", "look=M",
         "followed by +[more items]"},
        // The property table's words, one spelling in every family: the values by their forms.
        {"layout",
         "iDialogRepeatButton 0 0 70 70 model=param(SEW_PATTERN_REPEAT_COUNT) help=\"w0200\" "
         "enable=control.patternSelectionType "
         "opt1=1 repeat=long",
         "iDialogRepeatButton 0 0 70 70 model=param(SEW_PATTERN_REPEAT_COUNT) help=\"w0200\" "
         "enable=control.patternSelectionType "
         "opt1=1 repeat=2",
         "iDialogRepeatButton", "repeat is auto or long"},
        {"layout", "iDialogRepeatButton 0 0 70 70 model=param(SEW_PATTERN_REPEAT_COUNT)",
         "iDialogRepeatButton 0 0 70 70 model=param(SEW_PATTERN_REPEAT_COUNT) wrap", "iDialogRepeatButton",
         "a setting is key=value: wrap"},
        {"layout", "iDialogRepeatButton 0 0 70 70 model=param(SEW_PATTERN_REPEAT_COUNT)",
         "iDialogRepeatButton 0 0 70 70 model=param(SEW_PATTERN_REPEAT_COUNT) select=1 reset=1", "iDialogRepeatButton",
         "a value button selects or resets"},
        {"layout", "iDialogRepeatButton 0 0 70 70 model=param(SEW_PATTERN_REPEAT_COUNT)",
         "iDialogRepeatButton 0 0 70 70 model=param(SEW_PATTERN_REPEAT_COUNT) opt1=2", "iDialogRepeatButton",
         "opt1 is 0 or 1"},
        {"layout", "singlePersonalList 11 8 630 327 model=win.storageDeviceCatalog look=aspectPlain items=24",
         "singlePersonalList 11 8 630 327 model=win.storageDeviceCatalog look=aspectPlain perstep=24",
         "list singlePersonalList", "unknown setting perstep"},
        {"layout", "singlePersonalList 11 8 630 327 model=win.storageDeviceCatalog look=aspectPlain items=24",
         "singlePersonalList 11 8 630 327 model=win.storageDeviceCatalog look=aspectPlain items=24 repeat=auto",
         "list singlePersonalList", "repeat is a clickable's setting"},
        // Templates: a fault in a body is reported at the use, naming the template and its line.
        {"layout", kEmptyCard, kEmptyCard "\n      use nothing(1)", "use nothing", "unknown template nothing"},
        {"layout", kEmptyCard, kEmptyCard "\n      use leaf(a, b)\n" kLeaf, "use leaf",
         "template leaf takes 1 arguments"},
        {"layout", kEmptyCard, kEmptyCard "\n      use leaf(a)\ntemplate leaf(n)\n  panel ${n}Leaf 1 1 1 1 look=x",
         "use leaf", "unknown look x (in template leaf, its line"},
        {"layout", "", "template leaf(n)\n  panel $m 1 1 1 1 look=aspectPlain\n", "panel $m",
         "unknown template parameter $m"},
        {"layout", kEmptyCard,
         kEmptyCard "\n      use loop(a)\ntemplate loop(n)\n  panel $n 1 1 1 1 "
                    "look=aspectPlain\n    use loop(${n}x)\n",
         "use loop", "template loop uses itself"},
        {"layout", "", kLeaf kLeaf, "", "template leaf defined twice"},
        {"layout", kEmptyCard, kEmptyCard "\n      panel aLeaf 1 1 1 1 look=aspectPlain\n      use leaf(a)\n" kLeaf,
         "use leaf(a)", "widget aLeaf named twice"},
        // Copies of a template may share a name; then no row can refer to it.
        {"layout", kEmptyCard,
         kEmptyCard "\n      use leaf(a)\n      use leaf(a)\n      button - 0 0 1 1 look=aspectPlain "
                    "click=[selectCard(aLeaf, 0)]\n" kLeaf,
         "click=[selectCard(aLeaf", "widget aLeaf names several widgets"},
        // The selection's vocabulary: settings for their kinds, list references to lists, texts quoted.
        {"layout", "items=24", "click=[step(24)]", "click=[step(24)]", "unknown action step"},
        {"layout", "aspect278 drawmode=1", "aspect278 items=1", "use freeSpace(",
         "items is a list's setting (in template freeSpace"},
        {"layout", "aspect278 drawmode=1", "aspect278 drawmode=x", "use freeSpace(", "drawmode is 0 or 1"},
        {"layout", "look=aspect272 click=[selectCard(mainViewDeck, 0)]",
         "look=aspect272 click=[scrollBack(selectionModeDeck)]", "scrollBack(selectionModeDeck)",
         "selectionModeDeck is not a list"},
        {"layout", "look=aspect272 click=[selectCard(mainViewDeck, 0)]",
         "model=pageText(selectionModeDeck) look=aspect272", "pageText(selectionModeDeck)",
         "selectionModeDeck is not a list"},
        {"layout", "setValue(list(singleFilterRow), 0)", "setValue(list(nowhere), 0)", "list(nowhere)",
         "unknown widget nowhere"},
        {"layout", "filter(SEW_PATTERN_ALPHABET_CHARACTER_TYPE, 2)", "filter(99999, 2)", "filter(99999, 2)",
         "unknown parameter 99999"},
        {"layout", "filter(SEW_PATTERN_ALPHABET_CHARACTER_TYPE, 2)", "filter(590, 2)", "filter(590, 2)",
         "parameter 590 is written by number: write SEW_PATTERN_ALPHABET_CHARACTER_TYPE"},
        {"layout", "filter(SEW_PATTERN_ALPHABET_CHARACTER_TYPE, 2)", "filter(SEW_PATTERN_ALPHABET_CHARACTER_TYPE)",
         "filter(SEW_PATTERN_ALPHABET_CHARACTER_TYPE)", "filter(NAME, v) gives a parameter and a value"},
        {"layout", "openDevice(win.personalCatalog, \"Personal\"); selectCard(mainViewDeck, 3)",
         "openDevice(win.personalCatalog); selectCard(mainViewDeck, 3)", "openDevice(win.personalCatalog);",
         "openDevice ends with a quoted text"},
        {"layout", "click=[removePattern()]", "click=[removePattern(1)]", "removePattern(1)",
         "removePattern takes 0 arguments"},
        // The menu's, the left panel's and the edge bar's words.
        {"layout", "paramToBitmap(param(TQX_NEEDLE_NAME),", "paramToBitmap(win.stitchLengthModel,",
         "use edgeBarIcons(tensionLevelDeck", "param(N) expected, not win.stitchLengthModel (in template edgeBarIcons"},
        {"layout", "model=activeFlag(param(TQX_LOWER_BOBBIN_FILL_LEVEL))",
         "model=activeFlag(param(TQX_LOWER_BOBBIN_FILL_LEVEL), 1)", "use edgeBarIcons(tensionLevelDeck",
         "wrong arguments of a model"},
        {"layout", "patternTypeIcon(\"ICON_12_015_01NORMAL\", 31)", "patternTypeIcon(\"NOICON\", 31)",
         "patternTypeIcon(\"NOICON\"", "unknown bitmap NOICON"},
        {"layout", "releaseFocus(\"CombiView\")", "releaseFocus()", "releaseFocus()",
         "releaseFocus names a stitch view"},
        {"layout", "segmentBlinkDeck 0 0 70 70 cards=2 look=aspectPlain autostep=16",
         "segmentBlinkDeck 0 0 70 70 cards=2 look=aspectPlain autostep=0", "autostep=0",
         "autostep takes a number of ticks above 0"},
        {"layout", "model=param(SEW_PRESSER_FOOT_PRESSURE) help=\"w5010\"",
         "model=param(SEW_PRESSER_FOOT_PRESSURE) autostep=3 help=\"w5010\"", "use edgeBarIcons(tensionLevelDeck",
         "autostep is a card deck's setting (in template edgeBarIcons"},
        // Parameters by their catalogue names, at every place that takes one: a number is refused
        // with the name to write, in a template's body too and in a template's argument.
        {"layout", "model=param(SEW_PRESSER_FOOT_PRESSURE) help=\"w5010\"", "model=param(316) help=\"w5010\"",
         "use edgeBarIcons(tensionLevelDeck",
         "parameter 316 is written by number: write SEW_PRESSER_FOOT_PRESSURE (in template edgeBarIcons"},
        {"layout", "model=param(SEW_PRESSER_FOOT_PRESSURE) help=\"w5010\"",
         "model=param(SEW_PRESSER_FOOT_PRESURE) help=\"w5010\"", "use edgeBarIcons(tensionLevelDeck",
         "unknown parameter SEW_PRESSER_FOOT_PRESURE (in template edgeBarIcons"},
        {"layout", "use acrossAndAlong(distortion, SEW_DISTORTION_X,", "use acrossAndAlong(distortion, 617,",
         "distortionContent(), iDialogIconCrumb",
         "parameter 617 is written by number: write SEW_DISTORTION_X (in template iDialogPageContentFirst"},
        {"layout", "pushParam(1, SEW_THREAD_TENSION,", "pushParam(1, 14,", "pushParam(1, 14,",
         "parameter 14 is written by number: write SEW_THREAD_TENSION"},
        {"layout", "folderProperty(win.storageDeviceCatalog, SEW_PATTERN_ID)",
         "folderProperty(win.storageDeviceCatalog, 18)", "folderProperty(win.storageDeviceCatalog, 18)",
         "parameter 18 is written by number: write SEW_PATTERN_ID"},
    };
    for (const Case& c : cases) {
        uitables::Inputs in = projectTables();
        uitables::Source* sources[] = {&in.bitmaps, &in.looks, &in.views, &in.layout};
        uitables::Source* source = nullptr;
        for (uitables::Source* s : sources)
            if (s->name == c.source) source = s;
        ASSERT_NE(source, nullptr);
        if (*c.from == '\0') {
            source->text += c.to;
        } else {
            const size_t at = source->text.find(c.from);
            ASSERT_NE(at, std::string::npos) << c.from;
            source->text.replace(at, std::strlen(c.from), c.to);
        }
        uitables::Outputs out;
        std::string error;
        EXPECT_FALSE(uitables::generate(in, out, error)) << c.from;
        std::string expected = std::string(c.source) + ":";
        if (*c.where != '\0') expected += std::to_string(lineOf(source->text, c.where) + c.below) + ":";
        EXPECT_EQ(error.rfind(expected, 0), 0u) << error << " / expected at " << expected;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// The sewing advice window's tables: their own stem, their totals and the verbs they brought.
TEST(SewTables, TheAdviceWindowsTablesCarryTheirOwnNamesAndTotals) {
    uitables::Outputs out;
    std::string error;
    ASSERT_TRUE(uitables::generateMuseGuide(adviceTables(), out, error)) << error;
    EXPECT_NE(out.tables.find("kMuseGuideBitmapCount = 47;"), std::string::npos);
    EXPECT_NE(out.tables.find("\"ICONBREADCRUMBJEANS NORMAL\""), std::string::npos);
    EXPECT_EQ(out.tables.find("kSew"), std::string::npos);
    EXPECT_EQ(out.tables.find("SewViewRow"), std::string::npos);
    EXPECT_NE(out.helpers.find("void applyMuseGuideAspect41(UIF::CUIFWidget* widget);"), std::string::npos);
    // Drawn by the UI's manifest already: not again.
    EXPECT_EQ(out.pictures.find("\nSWGBACKGROUND,"), std::string::npos);
    EXPECT_NE(out.pictures.find("\nBUTTONPANELMUSEGUIDEJOBNORMAL,110,100,panel,"), std::string::npos);

    struct Case {
        const char* source;
        const char* from;
        const char* to;
        const char* reason;
    };
    const Case cases[] = {
        {"bitmaps", "\"BACK\"\n", "", "46 bitmaps, 47 expected"},
        {"looks", "look aspect41", "look aspectPlain", "unknown look name"},
        {"layout", "click=[close()]", "click=[close(1)]", "close takes 0 arguments"},
        {"layout", "button - 1 7 172 100", "panel - 1 7 172 100", "55 button, 56 expected"},
        {"layout", "list fabricList", "panel fabricList", "items is a list's setting"},
        {"layout", "help=\"w4724\" items=12", "help=\"w4724\" items=12 reset=1", "is a value button's setting"},
        {"layout", "look=aspect25 show=[fader(0, -64, 0, 1, 500, 2)]", "look=aspect25", "6 fader, 7 expected"},
        {"layout", "click=[selectCard(detailDeck, 6)]", "", "19 selectCard, 20 expected"},
        {"layout", "model=guide.param(MG_THREAD)", "model=guide.param(530)",
         "parameter 530 is written by number: write MG_THREAD"},
    };
    for (const Case& c : cases) {
        uitables::MuseGuideInputs in = adviceTables();
        uitables::Source* source = c.source == std::string("bitmaps") ? &in.bitmaps
                                   : c.source == std::string("looks") ? &in.looks
                                                                      : &in.layout;
        const size_t at = source->text.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        source->text.replace(at, std::strlen(c.from), c.to);
        EXPECT_FALSE(uitables::generateMuseGuide(in, out, error)) << c.from;
        EXPECT_EQ(error.rfind(std::string(c.source) + ":", 0), 0u) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// A layout row names a look by its code, maybe with more items, or spells it out; it takes the
// helper with the same items, and a look that matches none is a row of its own, noted.
TEST(SewTables, ALayoutLookByCodeTakesTheHelperWithTheSameItems) {
    struct Case {
        const char* look;
        const char* helper;  // "" none matches
    };
    const Case cases[] = {
        {"none", "applySewingPlainAspect"},
        {"CLOSE", "applySewingAspect101"},
        {"CI", "applySewingAspect102"},
        {"BACK", "applySewingAspect103"},
        {"M", "applySewingAspect106"},
        {"P", "applySewingAspect107"},
        {"R(ICON_06_002_01)", "applySewingAspect72"},
        {"R(ICON_06_002_01)+[6: icon \"ICON_06_002_01PRESSED\"]", "applySewingAspect73"},
        {"R(ICON_06_044_02)+[0, 2, 6: caption (0, 0, 0) font 2 (1, 0, 0, 5, 1)]", "applySewingAspect74"},
        // The modify screen's own disabled cells spell their centred icons by the same code.
        {"RX(ICON_06_002_01)", "applySewingAspect345"},
        // Two helpers have these items; the first with widgets left to serve is taken.
        {"[0: frame 1; bg \"PANELIDIALOGNORMAL\" (2, 0, 1, 0, 0)]", "applySewingAspect51"},
        {"R(ICON_06_002_01)+[6: icon \"ICON_06_003_01NORMAL\"]", ""},
    };
    // The probes on a tree of their own, so that every helper has its widgets left to serve;
    // the second of two closing probes finds its helper serving no more.
    const auto probe = [](const std::string& look, int32_t probes, std::string& helper, uitables::Outputs& out) {
        uitables::Inputs in = projectTables();
        in.layout.text = "panel rootPanel 0 0 800 480 look=aspectPlain\n";
        for (int32_t i = 0; i < probes; ++i)
            in.layout.text += "  button probe" + std::to_string(i) + " 0 0 70 70 look=" + look + "\n";
        std::string error;
        if (!uitables::generate(in, out, error)) return error;
        // The last probe's record gives the index of its look row.
        const std::string record = "\"probe" + std::to_string(probes - 1) + "\", 0, 0, 70, 70, TableModel::kNone, 0, ";
        const size_t at = out.tables.find(record);
        if (at == std::string::npos) return std::string("no probe");
        const int32_t index = std::atoi(out.tables.c_str() + at + record.size());
        const std::string rowsStart = "const TableLookRow kSewLookRows[] = {\n";
        size_t line = out.tables.find(rowsStart) + rowsStart.size();
        for (int32_t i = 0; i < index; ++i) line = out.tables.find('\n', line) + 1;
        helper = out.tables.substr(line + 6, out.tables.find('"', line + 6) - line - 6);
        return std::string();
    };
    for (const Case& c : cases) {
        std::string helper;
        uitables::Outputs out;
        ASSERT_EQ(probe(c.look, 1, helper, out), "") << c.look;
        EXPECT_EQ(helper, c.helper) << c.look;
        if (*c.helper == '\0')
            EXPECT_EQ(out.unmatchedLooks, std::string("layout:2 look=") + c.look + "\n");
        else
            EXPECT_EQ(out.unmatchedLooks, "") << c.look;
    }
    // Once the helper serves as many widgets as its row says, the next look by code is a row of its own.
    const std::string& looks = projectTables().looks.text;
    const size_t row = looks.find("look aspect101 serves");
    ASSERT_NE(row, std::string::npos);
    const std::string line = looks.substr(row, looks.find('\n', row) - row);
    const size_t times = line.rfind(" x");
    const int32_t serves = times == std::string::npos ? 1 : std::atoi(line.c_str() + times + 2);
    std::string helper;
    uitables::Outputs out;
    ASSERT_EQ(probe("CLOSE", serves + 1, helper, out), "");
    EXPECT_EQ(helper, "");
    EXPECT_EQ(out.unmatchedLooks,
              "layout:" + std::to_string(serves + 2) + " look=CLOSE (as aspect101, which serves no more)\n");
}

// Every help id and page link of a layout names an authored page; the first that does not stops
// the build with its file and line, also where a template made the row.
TEST(SewTables, EveryHelpIdAndPageLinkNamesAnAuthoredPage) {
    const std::string pages = TQX_SOURCE_DIR "/data/ui/pages";
    const std::string body =
        "template t(h)\n  button - 0 0 1 1 help=\"$h\" look=none\n"
        "panel root 0 0 800 480 look=none\n"
        "  html - 0 0 10 10 page=\"sewing.htm\" look=none\n"
        "  button - 0 0 1 1 help=\"w4744\" look=none\n"
        "  button - 0 0 1 1 help=\"\" look=none\n";
    std::string error;
    EXPECT_TRUE(uitables::checkHelpPages({{"layout", body}}, pages, error)) << error;
    struct Case {
        const char* row;
        const char* page;
    };
    for (const Case& c :
         {Case{"  html - 0 0 10 10 page=\"nowhere.htm\" look=none\n", "nowhere.htm"},
          Case{"  button - 0 0 1 1 help=\"w9999\" look=none\n", "w9999.htm"}, Case{"  use t(w9998)\n", "w9998.htm"}}) {
        error.clear();
        EXPECT_FALSE(uitables::checkHelpPages({{"other", "x\n"}, {"layout", body + c.row}}, pages, error)) << c.row;
        EXPECT_EQ(error.rfind("layout:7: no help page " + std::string(c.page), 0), 0u) << error;
    }
}

// The HTML panel skips the white space before every item: a space after an element that flows in
// its line would run two words together, so the build refuses the page; the shipped pages hold
// none.
TEST(SewTables, NoHelpPageWritesASpaceThePanelSkips) {
    std::string error;
    EXPECT_TRUE(uitables::checkPageSpacesIn(TQX_SOURCE_DIR "/data/ui/pages", error)) << error;
    struct Case {
        const char* text;
        int32_t line;  // 0: the page holds
    };
    for (const Case& c :
         {Case{"<p><b>Threading</b> the needle</p>", 1},
          Case{"<p><b>Width</b></p>\n<p><font color=red>Caution</font>\n<font size=2>small</font></p>", 2},
          Case{"<p><img src=\"a.png\"> More</p>", 1}, Case{"<p><a href=\"w1\">Link</a> <b>x</b></p>", 1},
          Case{"<p><b>Side key</b></p>\n<p>Stands for the key.</p>", 0}, Case{"<p>Raise the foot <b>now</b>.</p>", 0},
          Case{"<p><b>Heading</b>\n</p>", 0}}) {
        error.clear();
        const bool holds = uitables::checkPageSpaces(uitables::Source{"page.htm", c.text}, error);
        EXPECT_EQ(holds, c.line == 0) << c.text;
        if (c.line != 0) {
            EXPECT_EQ(error.rfind("page.htm:" + std::to_string(c.line) + ": ", 0), 0u) << error;
        }
    }
}

// The pictures a button shows, by name, by look code or through a named look, and those of the
// widgets on it, stand on its help page; a panel's help covers only its own pictures.
TEST(PictureHelp, APicturesPageIsThatOfTheButtonItStandsOn) {
    const uitables::Source looks{"looks", "look aspect7 serves action-button 70x70 x1\n  0: icon \"ICON_B\"\n"};
    const uitables::Source layout{
        "layout",
        "template t(h)\n  button - 0 0 1 1 help=\"$h\" look=R(ICON_T)\n"
        "panel root 0 0 800 480 help=\"w0001\" look=[0: icon \"ICON_P\"]\n"
        "  panel - 0 0 10 10 look=[0: icon \"ICON_UNDER_PANEL\"]\n"
        "  button - 0 0 70 70 help=\"w0002\" look=aspect7\n"
        "    panel - 0 0 10 10 look=[0: bg \"ICON_CNORMAL\"; text \"ICON_X\" (0, 0, 0) font 1]\n"
        "  use t(w0003)\n"};
    const auto known = [](const std::string& name) { return name.rfind("ICON_", 0) == 0 && name != "ICON_X"; };
    std::vector<uitables::PictureUse> uses;
    std::string error;
    ASSERT_TRUE(uitables::pictureUsesOf({layout, looks}, known, uses, error)) << error;
    std::vector<std::string> seen;
    for (const uitables::PictureUse& use : uses)
        seen.push_back(use.picture + "@" + use.page + ":" + std::to_string(use.line));
    EXPECT_EQ(seen, (std::vector<std::string>{"ICON_P@w0001.htm:3", "ICON_B@w0002.htm:5", "ICON_CNORMAL@w0002.htm:6",
                                              "ICON_T@w0003.htm:7"}));
    EXPECT_FALSE(uitables::pictureUsesOf({{"layout", "  use nothing()\n"}}, known, uses, error));
    EXPECT_EQ(error.rfind("layout:1:", 0), 0u) << error;
}

// A meaning agrees with a page that names one of its words in any form; joining words and the
// words every page says do not count.
TEST(PictureHelp, AMeaningAgreesWhenItNamesAWordOfThePage) {
    const std::string page = uitables::pageText(
        "<html><body><p><b>Balance</b></p><p>Corrects the pattern when the "
        "fabric feeds it too long.</p></body></html>");
    struct Case {
        const char* meaning;
        bool agrees;
    };
    for (const Case& c :
         {Case{"balance: the feed of the pattern", true}, Case{"balanced", true}, Case{"the fabric's feed", true},
          Case{"stitch density", false}, Case{"the pattern with the machine", false}, Case{"it is on", false}})
        EXPECT_EQ(uitables::meaningAgrees(c.meaning, page), c.agrees) << c.meaning;
    EXPECT_TRUE(uitables::meaningAgrees("crumb: setup", "Breadcrumb"));
    EXPECT_TRUE(uitables::meaningAgrees("cut at each trim", "Thread cutter"));
}

// A meaning that shares a word with its page still disagrees when the page's title says "no" or
// "off" and the meaning does not, when the meaning says "no" or "off" and the page nowhere does, or
// when it names the run mode the page does not speak of.
TEST(PictureHelp, AMeaningSaysNoWhereThePageDoesAndNamesNoOtherRunMode) {
    const auto page = [](const char* title, const char* text) {
        return std::string("<html><body><p><b>") + title + "</b></p><p>" + text + "</p></body></html>";
    };
    const std::string noSound = page("No key sound", "Switches the key sound off.");
    const std::string keySound = page("Sound of the keys", "Chooses the sound heard when you touch the screen.");
    const std::string keySoundOrNone = page("Sound of the keys", "Chooses the sound of the keys, or none.");
    const std::string stopOff = page("Needle stop: off", "The key does nothing.");
    const std::string tieOff = page("Tie-off", "Sews tie-off stitches when it is switched on.");
    const std::string sewing = page("Sewing speed", "Sets the highest sewing speed.");
    const std::string both = page("Thread tension", "Corrects it in the sewing and in the embroidery settings.");
    const std::string embroidery = page("Embroidery speed", "Sets the highest embroidery speed.");
    struct Case {
        const char* meaning;
        const std::string* page;
        const char* reason;  // empty: agrees
    };
    const char* const kNoWord = "it names no word of the page";
    const char* const kNotNo = "the page's title says \"no\" or \"off\" and the meaning does not";
    const char* const kOffNotSaid = "the meaning says \"no\" or \"off\" and the page does not";
    for (const Case& c : {
             Case{"sound: the beeps of the keys", &noSound, kNotNo},
             Case{"no sound: the key sound switched off", &noSound, ""},
             Case{"the sound without the keys' beep", &noSound, ""},
             Case{"the needle stop key", &stopOff, kNotNo},
             Case{"the needle stop key switched off", &stopOff, ""},
             Case{"tie-off stitches", &tieOff, ""},  // a hyphenated word is no "off"
             Case{"no sound: the sound of the keys switched off", &keySound, kOffNotSaid},
             Case{"the sound of the keys switched off", &keySound, kOffNotSaid},
             Case{"no sound: the sound of the keys switched off", &keySoundOrNone, ""},
             Case{"the sound of the keys", &keySound, ""},
             Case{"embroidery speed", &sewing, "the page is about sewing and the meaning names embroidery"},
             Case{"speed: the highest speed", &sewing, ""},
             Case{"the sewing speed", &embroidery, "the page is about embroidery and the meaning names sewing"},
             Case{"embroidered speed", &embroidery, ""},
             Case{"embroidery thread tension", &both, ""},
             Case{"stitch density", &sewing, kNoWord},
         })
        EXPECT_EQ(uitables::meaningDisagrees(c.meaning, *c.page), c.reason) << c.meaning << " / " << *c.page;
}

// A picture name formed at run time from a prefix and a parameter's value is drawn for every
// value the parameter can take: its default, a list's elements, and for a name chosen from a
// list the list's elements too. The first name no manifest draws stops the build with the
// model's file and line, also where a template made the row.
TEST(SewTables, EveryPictureNameFormedFromAParameterIsDrawn) {
    const uitables::Source catalogue{"catalogue",
                                     "id,name,type,flags\n9,SCALE,3,11\n533,NEEDLES,7,0\n534,NEEDLE,4,13\n"};
    const uitables::Source parameters{
        "MAC1.xml",
        "<Element v=\"Parameter\">\n<!-- NEEDLES -->\n<ID>533 </ID>\n<Def>\n<e>Standard</e>\n<e>Wing</e>\n</Def>\n"
        "</Element>\n<Element v=\"Parameter\">\n<ID>534 </ID>\n<Def>Standard</Def>\n</Element>\n"
        "<Element v=\"Parameter\">\n<ID>9 </ID>\n<Def></Def>\n</Element>\n"};
    const std::string layout =
        "template bar()\n  button - 0 0 1 1 model=paramToBitmap(param(NEEDLE), \"Small_\", \"needle_\") look=none\n"
        "panel root 0 0 800 480 look=none\n"
        "  list - 0 0 9 9 model=vector(NEEDLES, NEEDLE, \"Big_\", \"\", \"needle_\") look=none\n"
        "  list - 0 0 9 9 model=vector(NEEDLES, NEEDLE) look=none\n"
        "  use bar()\n";
    const std::string drawn =
        "Big_Standard,64,64,icon,102030,,graphics\nBig_Wing,64,64,icon,102030,,graphics\n"
        "Small_Standard,42,42,icon,102030,,graphics\n";
    std::string error;
    EXPECT_TRUE(uitables::checkFormedNames({{"layout", layout}}, catalogue, {parameters},
                                           {{"pictures", drawn + "Small_Wing,42,42,icon,102030,,graphics\n"}}, error))
        << error;
    struct Case {
        const char* extra;     // a layout row after the others
        const char* manifest;  // a second manifest
        const char* fault;
    };
    for (const Case& c : {
             // the wing needle is a value only through the list that chooses the needle
             Case{"", "", "layout:6: no picture Small_Wing (Small_ and a value of parameter 534) (in template bar"},
             Case{"  button - 0 0 1 1 model=paramBitmap(NEEDLE, \"Other_\", \"x\") look=none\n",
                  "Small_Wing,1,1,icon,102030,,graphics\n", "layout:7: no picture Other_Standard"},
             Case{"  button - 0 0 1 1 model=paramBitmap(SCALE, \"Other_\", \"x\") look=none\n",
                  "Small_Wing,1,1,icon,102030,,graphics\n", "layout:7: parameter 9 takes no value"},
             Case{"  button - 0 0 1 1 model=paramBitmap(9, \"Other_\", \"x\") look=none\n", "",
                  "layout:7: parameter 9 is written by number: write SCALE"},
             Case{"  button - 0 0 1 1 model=paramBitmap(NOSUCH, \"Other_\", \"x\") look=none\n", "",
                  "layout:7: unknown parameter NOSUCH"},
         }) {
        error.clear();
        EXPECT_FALSE(uitables::checkFormedNames({{"layout", layout + c.extra}}, catalogue, {parameters},
                                                {{"pictures", drawn}, {"more", c.manifest}}, error))
            << c.fault;
        EXPECT_EQ(error.rfind(c.fault, 0), 0u) << error;
    }
    // A button's looks are its files: the name alone is none of them.
    error.clear();
    EXPECT_FALSE(uitables::checkFormedNames(
        {{"layout", layout}}, catalogue, {parameters},
        {{"pictures", drawn}, {"more", "Small_Wing,1,1,button,102030 405060 708090,,graphics\n"}}, error));
}

// Every family's looks and trees spell a look's name alike: "aspect" and an UpperCamel name ("_"
// only between two of its parts) or a number from 1.
TEST(LookNames, ALooksNameIsAspectAndAnUpperCamelNameASuffixOrANumber) {
    struct Case {
        const char* word;
        bool valid;
        const char* name;
        int32_t number;
    };
    const Case cases[] = {
        {"aspectPlain", true, "Plain", 0},
        {"aspect9", true, "9", 9},
        {"aspect376", true, "376", 376},
        {"aspectSWGBACKGROUND", true, "SWGBACKGROUND", 0},
        {"aspectICON_10_005_01", true, "ICON_10_005_01", 0},
        {"aspectPlain_2", true, "Plain_2", 0},
        {"aspectText9mm", true, "Text9mm", 0},
        {"aspect", false, "", 0},
        {"aspect0", false, "", 0},
        {"aspect09", false, "", 0},
        {"aspect9a", false, "", 0},
        {"aspectplain", false, "", 0},
        {"aspect_noFrame", true, "_noFrame", 0},
        {"aspect__RASTER_2", true, "__RASTER_2", 0},
        {"aspect_", false, "", 0},
        {"aspect_no-Frame", false, "", 0},
        {"aspectPlain_", false, "", 0},
        {"aspectA__B", false, "", 0},
        {"aspectNo-Frame", false, "", 0},
        {"applySewingAspect9", false, "", 0},
        {"Aspect9", false, "", 0},
    };
    for (const Case& c : cases) {
        uitables::LookName name;
        ASSERT_EQ(uitables::readLookName(c.word, name), c.valid) << c.word;
        if (!c.valid) continue;
        EXPECT_EQ(name.word, c.word);
        EXPECT_EQ(name.name, c.name) << c.word;
        EXPECT_EQ(name.number, c.number) << c.word;
    }
    // A block header with another word fails at its line.
    const uitables::Source looks{"looks", ""};
    try {
        uitables::lookHeader(looks, 7, {"look", "applySewingAspect9", "serves", "panel"});
        ADD_FAILURE() << "no fault";
    } catch (const uitables::Fault& fault) {
        EXPECT_EQ(fault.text.rfind("looks:7: a look is named aspectName", 0), 0u) << fault.text;
    }
}

namespace {

// The looks TEXT with every state that takes one of the common looks of LOOKS written out (its
// items, B the bitmap the state names), the common looks' own lines left as comments.
std::string writtenOut(const std::string& looks, const std::string& text) {
    std::map<std::string, std::string> commons;
    const testsupport::TextPattern common("(^|\n)common ([A-Z][A-Za-z0-9]*) [0-9, ]+: ([^\n]*)");
    for (const testsupport::PatternMatch& m : common.findAll(looks)) commons[m[2]] = m[3];
    const testsupport::TextPattern taken(
        "([0-9]+(?:, [0-9]+)*): ([A-Z][A-Za-z0-9]*)(?: (\"[^\"]*\"))?(?=[ ]*(\\||\\]|\n|$))");
    const testsupport::TextPattern bitmap("(bg|icon) B\\b");
    std::string out;
    std::size_t from = 0;
    for (const testsupport::PatternMatch& m : taken.findAll(text)) {
        const auto found = commons.find(m[2]);
        if (found == commons.end()) continue;
        out.append(text, from, m.position - from);
        out += m[1] + ": " + bitmap.replaceAll(found->second, "$1 " + m[3]);
        from = m.position + m.length;
    }
    out.append(text, from, std::string::npos);
    // Each common look's own line becomes a comment.
    std::string commented;
    for (size_t at = 0; at <= out.size();) {
        const size_t end = std::min(out.find('\n', at), out.size());
        commented += out.compare(at, 7, "common ") == 0 ? "#" : out.substr(at, end - at);
        if (end < out.size()) commented += '\n';
        at = end + 1;
    }
    return commented;
}

// The tables without the notes of the layout's own looks that match no helper (the look as written):
// each from its "layout:N look= to the last `", COUNT},` of its line becomes NOTE, COUNT},.
std::string withoutNotes(const std::string& tables) {
    const std::string head = "\"layout:";
    const auto digit = [&](size_t i) {
        return i < tables.size() && std::isdigit(static_cast<unsigned char>(tables[i]));
    };
    // The end of `", COUNT},` at `at`, 0 for none, with the count's digits.
    const auto tail = [&](size_t at, std::string& count) -> size_t {
        if (tables.compare(at, 3, "\", ") != 0 || !digit(at + 3)) return 0;
        size_t end = at + 3;
        while (digit(end)) ++end;
        if (tables.compare(end, 2, "},") != 0) return 0;
        count = tables.substr(at + 3, end - at - 3);
        return end + 2;
    };
    std::string out;
    size_t from = 0;
    for (size_t at = tables.find(head); at != std::string::npos; at = tables.find(head, at + 1)) {
        size_t look = at + head.size();
        if (!digit(look)) continue;
        while (digit(look)) ++look;
        if (tables.compare(look, 6, " look=") != 0) continue;
        const size_t body = look + 6;
        const size_t line = std::min(tables.find('\n', body), tables.size());
        std::string count;
        size_t end = 0;
        for (size_t r = line; r-- > body && end == 0;) end = tail(r, count);
        if (end == 0) continue;
        out.append(tables, from, at - from);
        out += "NOTE, " + count + "},";
        from = end;
        at = end - 1;
    }
    return out.append(tables, from);
}

}  // namespace

// Generates a family's tables from IN and again with the common looks of its looks (the first of
// its sources) written out in every source: what was built (the tables without the notes, which
// name the looks as written) is the same.
template <class In, class Out>
void expectBuiltAsWrittenOut(In in, const std::function<bool(const In&, Out&, std::string&)>& generate,
                             const std::function<std::vector<uitables::Source*>(In&)>& sources,
                             const std::function<std::string(const Out&)>& built) {
    std::string error;
    Out composed;
    ASSERT_TRUE(generate(in, composed, error)) << error;
    const std::vector<uitables::Source*> texts = sources(in);
    const std::string looks = texts.front()->text;
    for (uitables::Source* source : texts) {
        const std::string given = source->text;
        source->text = writtenOut(looks, given);
        EXPECT_NE(source->text, given) << source->name;
    }
    Out written;
    ASSERT_TRUE(generate(in, written, error)) << error;
    EXPECT_EQ(withoutNotes(built(composed)), withoutNotes(built(written)));
}

// A state that takes a common look gets the items written out there, in every family and in a
// layout row's own look: the tables, the helpers and the pictures' sizes are the same.
TEST(CommonLooks, ALookThatTakesACommonLookIsBuiltAsIfItsItemsWereWrittenOut) {
    const std::string data = TQX_SOURCE_DIR "/data/";
    expectBuiltAsWrittenOut<uitables::Inputs, uitables::Outputs>(
        projectTables(),
        [](const uitables::Inputs& in, uitables::Outputs& out, std::string& error) {
            return uitables::generate(in, out, error);
        },
        [](uitables::Inputs& in) {
            return std::vector<uitables::Source*>{&in.looks, &in.layout};
        },
        [](const uitables::Outputs& out) { return out.tables + out.helpers + out.pictures; });
    expectBuiltAsWrittenOut<uitables::SetupInputs, uitables::SetupOutputs>(
        {readSource("bitmaps", data + "ui/bitmaps-setup.txt"), readSource("looks", data + "ui/looks-setup.txt"),
         readSource("layout", data + "ui/layout-setup.txt"), readSource("catalogue", data + "param-catalogue.csv"),
         readSource("pictures", data + "ui/pictures.csv")},
        uitables::generateSetup,
        [](uitables::SetupInputs& in) {
            return std::vector<uitables::Source*>{&in.looks, &in.layout};
        },
        [](const uitables::SetupOutputs& out) { return out.tree.tables + out.tree.pictures; });
    expectBuiltAsWrittenOut<uitables::EbyInputs, uitables::EbyOutputs>(
        {readSource("bitmaps", data + "ui/bitmaps-embroidery.txt"),
         readSource("looks", data + "ui/looks-embroidery.txt"), readSource("sewing", data + "ui/bitmaps-sewing.txt"),
         readSource("pictures", data + "ui/pictures.csv"), readSource("layout", data + "ui/layout-embroidery.txt"),
         readSource("catalogue", data + "param-catalogue.csv")},
        uitables::generateEmbroidery, [](uitables::EbyInputs& in) { return std::vector<uitables::Source*>{&in.looks}; },
        [](const uitables::EbyOutputs& out) { return out.tables + out.pictures; });
    uitables::DqpInputs dqp{readSource("bitmaps", data + "ui/bitmaps-dqp.txt"),
                            readSource("looks", data + "ui/looks-dqp.txt"),
                            {},
                            readSource("catalogue", data + "param-catalogue.csv"),
                            readSource("pictures", data + "ui/pictures.csv"),
                            readSource("sewing", data + "ui/bitmaps-sewing.txt")};
    for (const char* card : {"", "-statusbar", "-sewing", "-tension", "-pressure", "-help", "-needle", "-tutorial"})
        dqp.layout.push_back(readSource("layout", data + "ui/layout-dqp" + card + ".txt"));
    expectBuiltAsWrittenOut<uitables::DqpInputs, uitables::DqpOutputs>(
        dqp, uitables::generateDqp, [](uitables::DqpInputs& in) { return std::vector<uitables::Source*>{&in.looks}; },
        [](const uitables::DqpOutputs& out) { return out.tables + out.looks + out.pictures; });
}

// A common look's placeholders: T its look's literal, B the bitmap the state names, on each of
// the states it serves; the faults of its line and of a state taking it.
TEST(CommonLooks, APartTakesTheLooksTextAndTheBitmapTheStateNames) {
    const uitables::Source looks{"looks", ""};
    uitables::LookRules rules;
    rules.bitmap = [&](int32_t line, const std::vector<std::string>& w, bool, size_t&) {
        const std::string name = uitables::unquote(looks, line, w[1]);
        if (name != "ICON_A" && name != "ICON_B") uitables::fail(looks, line, "unknown bitmap " + name);
        return name == "ICON_A" ? 4 : 5;
    };
    const auto words = [](const std::string& text) { return uitables::wordsOf(text); };
    const std::string line = "common P1 0, 2: frame 3; text T (0, 0, 0) font 3; icon B (0, 8, 1, 0, 0)";
    uitables::CommonLooks commons;
    commons.read(looks, {3, 0, line, ""}, words(line), &rules);
    const uitables::CommonLooks::Common* common = commons.taken(looks, 9, {2}, words("P1 \"ICON_B\""));
    ASSERT_NE(common, nullptr);
    EXPECT_EQ(commons.taken(looks, 9, {2}, words("frame 1; bg \"ICON_B\"")), nullptr);
    const std::string text = "Hi";
    const std::vector<uitables::LookItem> items =
        commons.items(looks, 9, 2, *common, words("P1 \"ICON_B\""), rules, &text);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].item.state, 2);
    EXPECT_EQ(items[0].item.value, 3);
    EXPECT_TRUE(items[1].literal);
    EXPECT_EQ(items[1].text, "Hi");
    EXPECT_EQ(items[2].item.value, 5);
    EXPECT_EQ(items[2].item.place.xOffset, 8);
    EXPECT_FALSE(items[1].takesText || items[2].takesPicture);
    commons.checkTaken();

    struct Case {
        const char* line;   // read before the state, "" none
        const char* state;  // the state's words, taken on states 0 and 2; "" none
        bool text;          // the look has a literal
        const char* fault;
    };
    const Case cases[] = {
        {"common P1 0: frame 1", "", true, "looks:3: common look P1 given twice"},
        {"common icon 0: frame 1; icon B", "", true, "looks:3: a common look is named with a capital"},
        {"common P2 0: frame 1; icon \"ICON_C\"", "", true, "looks:3: unknown bitmap ICON_C"},
        {"common P2 0: frame 1; icon B", "P2 \"ICON_A\"", true, "looks:9: P2 is a look of state 0"},
        {"", "P1", true, "looks:9: P1 shows a bitmap: name it"},
        {"", "P1 \"ICON_C\"", true, "looks:9: unknown bitmap ICON_C"},
        {"", "P1 \"ICON_A\" \"ICON_B\"", true, "looks:9: a state line takes a common look as"},
        {"", "P1 \"ICON_A\"", false, "looks:9: P1 shows its look's text, which the look lacks"},
        {"common P2 0, 2: frame 1", "P2 \"ICON_A\"", true, "looks:9: P2 shows no bitmap"},
        {"common P2 0: frame 1", "", true, "looks:3: common look P2 is taken by no look"},
    };
    for (const Case& c : cases) {
        try {
            uitables::CommonLooks more = commons;
            if (*c.line != '\0') more.read(looks, {3, 0, c.line, ""}, words(c.line), &rules);
            if (*c.state != '\0') {
                const uitables::CommonLooks::Common* taken = more.taken(looks, 9, {0, 2}, words(c.state));
                ASSERT_NE(taken, nullptr) << c.state;
                more.items(looks, 9, 0, *taken, words(c.state), rules, c.text ? &text : nullptr);
            }
            more.checkTaken();
            ADD_FAILURE() << "no fault: " << c.fault;
        } catch (const uitables::Fault& fault) {
            EXPECT_EQ(fault.text.rfind(c.fault, 0), 0u) << fault.text;
        }
    }
}

// A common look's pictures stand on the look and on the layout row that take it.
TEST(PictureHelp, ACommonLooksPicturesStandOnWhatTakesIt) {
    const uitables::Source looks{"looks",
                                 "common P1 0, 2: frame 1; bg \"ICON_Q\"; icon B\n"
                                 "look aspect7 serves action-button 70x70 x1\n  0: P1 \"ICON_B\"\n"};
    const uitables::Source layout{"layout",
                                  "panel root 0 0 800 480 help=\"w0001\" look=[0: P1 \"ICON_C\"]\n"
                                  "  button - 0 0 70 70 help=\"w0002\" look=aspect7\n"};
    const auto known = [](const std::string& name) { return name.rfind("ICON_", 0) == 0; };
    std::vector<uitables::PictureUse> uses;
    std::string error;
    ASSERT_TRUE(uitables::pictureUsesOf({layout, looks}, known, uses, error)) << error;
    std::vector<std::string> seen;
    for (const uitables::PictureUse& use : uses) seen.push_back(use.picture + "@" + use.page);
    EXPECT_EQ(seen, (std::vector<std::string>{"ICON_C@w0001.htm", "ICON_Q@w0001.htm", "ICON_B@w0002.htm",
                                              "ICON_Q@w0002.htm"}));
}

}  // namespace uickelto2_tests
