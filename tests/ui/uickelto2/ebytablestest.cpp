/*
 * Runs the embroidery table generator over the project's own data files and checks both what it
 * writes and how it refuses spoiled input. A small reader loads the six tables afresh on each
 * request, so a test may damage its copy without touching the files or another case. The good run
 * looks for known fragments in the two generated texts. The failing runs change one phrase in
 * memory, call the generator and compare its error with a source label, a line number worked out
 * from the changed text, and a reason. The totals and phrases are those of the shipped tables, so
 * an edit to that data can require an edit here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "ebytables.h"

namespace uickelto2_tests {

namespace {

// The name becomes the label that starts the generator's error messages, as in "looks:12:", so it
// must match the source strings used in the cases. A file that cannot be opened yields an empty
// text rather than an error here; the trouble then shows in the test that uses the table.
uitables::Source readTable(const std::string& name, const std::string& path) {
    // Binary mode keeps every byte as stored. The phrases below contain "\n" and are matched
    // exactly, so a translated line ending could change what they find.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return {name, text.str()};
}

uitables::EbyInputs embroideryTables() {
    // Adjacent string literals are joined at compile time, which works because TQX_SOURCE_DIR is
    // itself a literal.
    const std::string ui = TQX_SOURCE_DIR "/data/ui/";
    // The values are matched to the fields of EbyInputs by position and all have the same type, so
    // swapping two of them would still compile and feed a table to the wrong parser.
    return {readTable("bitmaps", ui + "bitmaps-embroidery.txt"),
            readTable("looks", ui + "looks-embroidery.txt"),
            readTable("sewing", ui + "bitmaps-sewing.txt"),
            readTable("pictures", ui + "pictures.csv"),
            readTable("layout", ui + "layout-embroidery.txt"),
            readTable("catalogue", TQX_SOURCE_DIR "/data/param-catalogue.csv")};
}

int32_t lineAt(const std::string& text, const std::string& what) {
    const size_t at = text.find(what);
    return at == std::string::npos ? 0 : 1 + static_cast<int32_t>(std::count(text.begin(), text.begin() + at, '\n'));
}

}  // namespace

TEST(EbyTables, TheProjectsTablesHoldTheirTotals) {
    uitables::EbyOutputs out;
    std::string error;
    // Stops the test on failure, since the checks below mean nothing without generated text, and
    // prints the generator's own message.
    ASSERT_TRUE(uitables::generateEmbroidery(embroideryTables(), out, error)) << error;
    // The bitmap total is also written in the case below that removes one row and expects "366
    // bitmaps, 367 expected"; both change together when a bitmap is added.
    EXPECT_NE(out.tables.find("kEbyBitmapCount = 367;"), std::string::npos);
    EXPECT_NE(out.tables.find("kEbyLookCount = 434;"), std::string::npos);
    // The degree sign as its byte.
    EXPECT_NE(out.tables.find("\"+90\\260\""), std::string::npos);
    // The doubled backslash searches for the four characters \260 in the generated source, not for
    // the byte itself. Octal 260 is 2*64 + 6*8 = 176, the degree sign in Latin-1.
    EXPECT_NE(out.tables.find("\"%.0f\\260\""), std::string::npos);
    // "text model": a text slot without a literal, which shows only the model's label (the number
    // search tiles' numbers).
    EXPECT_NE(out.tables.find("{0, TableLookOp::kText, 2, 0x4C000000u, true, {0, 9, 2, 8, 0}, nullptr}"),
              std::string::npos);
    // Pictures only of the names no other manifest draws, at the size of their first widget.
    EXPECT_EQ(out.pictures.find("\nSWGBACKGROUND,"), std::string::npos);
    // The leading line break and trailing comma pin the whole first field, so a longer name that
    // merely contains this one does not count as a match.
    EXPECT_EQ(out.pictures.find("\nBUTTONPANELFILEHANDLINGNORMAL,"), std::string::npos);
    // After the name come width, height and kind: this picture is 321 wide and 24 high.
    EXPECT_NE(out.pictures.find("\nPROGRESSBARSTITCHOUTBIG,321,24,panel,"), std::string::npos);
    EXPECT_NE(out.pictures.find("\nPANELMAINMENUHOMEEMBROIDERYSTITCHOUTBIG,800,480,panel,"), std::string::npos);
    EXPECT_NE(out.pictures.find("\nICON_06_054_05NORMAL,43,43,icon,"), std::string::npos);
}

// Each row spoils one table; the generator names the file and the line of the fault.
TEST(EbyTables, ABadRowFailsWithItsFileAndLine) {
    // One fault: which table to change, the edit, and the place and reason the error must give.
    struct Case {
        // Serves twice: it picks the table to edit and is the label expected at the front of the
        // error. Anything but "looks" or "layout" edits the bitmaps table.
        const char* source;
        // Must occur in the shipped table; the first occurrence is the one changed.
        const char* from;  // replaced once
        const char* to;
        // Searched in the text after the edit, first match counting, so it must not occur on an
        // earlier line. That is why "cards=1 " ends in a blank, which keeps it from matching
        // "cards=10". Several faults inside a template are reported at the row that uses it, hence
        // entries such as "use needleCard()".
        const char* where;  // the text whose line is reported ("" for line 1 or the last line)
        const char* reason;
    };
    const Case cases[] = {
        {"looks", "bg \"ICONINFOTIME\" (0, 0, 1, 0, 0)", "bg \"ICONINFOTIMEX\" (0, 0, 1, 0, 0)", "ICONINFOTIMEX",
         "unknown bitmap \"ICONINFOTIMEX\""},
        {"bitmaps", "\"ICONINFOTIMECOLOR\"\n", "\"ICONINFOTIMECOLOR\"\n\"ICONINFOTIMECOLOR\"\n", "", "named twice"},
        {"bitmaps", "\"ICONINFOTIMECOLOR\"\n", "", "", "366 bitmaps, 367 expected"},
        {"bitmaps", "\"ICONINFOTIMECOLOR\"\n", "\"iconinfotimecolor\"\n", "iconinfotimecolor", "capitals"},
        {"looks", "font 1 (0, 30, 1, 0, 1)", "font 5 (0, 30, 1, 0, 1)", "font 5", "a font is 1 to 4"},
        {"looks", "  0: caption (150, 150, 150) font 1 (0, 30", "  7: caption (150, 150, 150) font 1 (0, 30",
         "  7: caption", "a state is 0 to 6"},
        {"looks", "  0: fill (0, 0, 0, 76)", "  0: frame 8; fill (0, 0, 0, 76)", "frame 8", "a frame kind is 1 to 7"},
        {"looks", "  1: icon \"ICON_10_017_01DISABLED\"", "  1: frame 1; icon \"ICON_10_017_01DISABLED\"",
         "1: frame 1; icon \"ICON_10_017_01DISABLED\"", "a disabled state gets no frame kind"},
        {"looks", "  2: icon \"BUTTONPANELPAGINGPREVPRESSED\"", "  0: icon \"BUTTONPANELPAGINGPREVPRESSED\"",
         "  0: icon \"BUTTONPANELPAGINGPREVPRESSED\"", "states rise"},
        {"looks", "look aspect_ICONINFOTIMECOLOR ", "look aspect_ICONINFOTIME ",
         "look aspect_ICONINFOTIME serves info-line 130x30 x2", "given twice"},
        {"looks", "look aspect_ICONINFOTIMECOLOR ", "look ICONINFOTIMECOLOR ", "look ICONINFOTIMECOLOR",
         "a look is named aspectName"},
        {"looks", "serves info-line 130x30 x2", "serves info-line 130x30", "serves info-line 130x30\n",
         "at least one widget"},
        {"looks", "(0, 30, 1, 0, 1)", "(3, 30, 1, 0, 1)", "(3, 30, 1, 0, 1)", "an alignment is 0, 1 or 2"},
        {"looks", "caption (150, 150, 150) font 1 (0, 30", "caption (150, 150, 256) font 1 (0, 30", "256",
         "a colour value lies in 0..255"},
        {"looks", "bg \"ICONINFOTIMECOLOR\"", "bg model", "bg model", "only an icon takes the model's bitmap"},
        {"looks", "  0: fill (0, 0, 0, 76)", "  0: fill (0, 0, 0, 76);", "fill (0, 0, 0, 76);", "an empty item"},
        {"layout", "look=aspect_SWGBACKGROUND", "look=aspectSWGBACKGROUNDX", "aspectSWGBACKGROUNDX",
         "unknown look aspectSWGBACKGROUNDX"},
        {"layout", "model=fader", "model=faders", "model=faders", "unknown model faders"},
        {"layout", "help=\"w4724\" repeat=auto click=[scrollBack(needleList)]",
         "help=\"w4724\" repeat=1 click=[scrollBack(needleList)]", "use needleCard()",
         "repeat is auto or long (in template needleCard"},
        {"layout", "help=\"w4724\" repeat=auto click=[scrollBack(needleList)]",
         "help=\"w4724\" option=1 click=[scrollBack(needleList)]", "use needleCard()",
         "unknown setting option (in template needleCard"},
        {"layout", "mainDeck 0 0 800 480 model=fader cards=7", "mainDeck 0 0 800 480 model=fader cards=8", "cards=8",
         "deck mainDeck has 7 cards, 8 expected"},
        {"layout", "mode=1 cards=30", "mode=1 cards=1", "cards=1 ", "cards, 1 expected"},
        // The property table's shared rules, the same in every family.
        {"layout", "mainDeck 0 0 800 480 model=fader cards=7", "mainDeck 0 0 800 480 model=fader", "mainDeck",
         "a card deck gives its cards"},
        {"layout", "mainDeck 0 0 800 480 model=fader cards=7", "mainDeck 0 0 800 480 model=fader cards=0", "cards=0",
         "cards takes a number above 0"},
        {"layout", "panel blankCard 0 0 800 480 look=aspect_noFrame",
         "panel blankCard 0 0 800 480 look=aspect_noFrame click=[selectCard(nowhere, 1)]", "nowhere",
         "unknown widget nowhere"},
        {"layout", "panel blankCard 0 0 800 480 look=aspect_noFrame",
         "panel blankCard 0 0 800 480 look=aspect_noFrame click=[selectCard(blankCard, 1)]", "(blankCard",
         "blankCard is not a card deck"},
        {"layout", "panel blankCard 0 0 800 480 look=aspect_noFrame",
         "panel blankCard 0 0 800 480 look=aspect_noFrame click=[selectCard(mainDeck, 7)]", "(mainDeck, 7)",
         "card 7 of mainDeck does not exist"},
        {"layout", "panel blankCard 0 0 800 480 look=aspect_noFrame", "panel blankCard 0 0 800 480", "panel blankCard",
         "a widget names its look"},
        {"layout", "    panel blankCard", "     panel blankCard", "     panel blankCard", "indent by two blanks"},
        {"layout", "    panel blankCard 0 0 800 480 look=aspect_noFrame\n",
         "    panel blankCard 0 0 800 480 look=aspect_noFrame\npanel second 0 0 1 1 look=aspect_noFrame\n",
         "panel second", "one root only"},
        {"layout", "panel blankCard ", "panel backgroundCard ", "backgroundCard 0 0 800 480 look=aspect_noFrame",
         "widget backgroundCard named twice"},
        // The words of models and actions, their arguments and triggers, the lists they name.
        {"layout", "model=param(TQX_FEED_DOG_IS_UP)", "model=param(TQX_FEED_DOG_IS_UP, 1)", "",
         "model param takes 1 arguments"},
        // A parameter by its catalogue name, in every model and verb that takes one.
        {"layout", "model=param(TQX_FEED_DOG_IS_UP)", "model=param(55)", "",
         "parameter 55 is written by number: write TQX_FEED_DOG_IS_UP"},
        {"layout", "threadTension(EBY_THREAD_TENSION, EBY_THREAD_TENSION_OFFSET)",
         "threadTension(EBY_THREAD_TENSION, 16)", "",
         "parameter 16 is written by number: write EBY_THREAD_TENSION_OFFSET"},
        {"layout", "TQX_NEEDLE_RECOMMENDATION, TQX_NEEDLE_ALTERNATIVES,", "TQX_NEEDLE_RECOMMENDATION, NO_SUCH,", "",
         "unknown parameter NO_SUCH"},
        {"layout", "pushParam(1, $param,", "pushParam(1, 999,", "", "unknown parameter 999"},
        {"layout", "model=win.hoopModel", "model=win.hoop", "", "unknown model win.hoop"},
        {"layout", "click=[selectDesignByNumber()]", "click=[selectDesign()]", "use designBrowser()",
         "selectDesign takes 1 arguments"},
        {"layout", "click=[selectDesignByNumber()]", "click=[findDesign()]", "use designBrowser()",
         "unknown action findDesign"},
        {"layout", "press=[selectStitch()]", "click=[selectStitch()]", "",
         "action selectStitch does not go to this trigger"},
        {"layout", "click=[scrollBack(designList)]", "click=[scrollBack(designStackLis)]", "use designBrowser()",
         "unknown widget designStackLis"},
        {"layout", "click=[scrollBack(designList)]", "click=[scrollBack(folderKindDeck)]", "use designBrowser()",
         "folderKindDeck is not a list"},
        {"layout", "model=pageText(designList)", "model=pageText(depthDeck)", "use designBrowser()",
         "depthDeck is not a list"},
        {"layout", "click=[historyBack(tutorialPage)]", "click=[historyBack(tutorialDeck)]", "use tutorial()",
         "tutorialDeck is not an HTML panel"},
        {"layout", "show=[setValue(deck(footDeck), 0)]", "show=[setValue(deck(tutorialDeck), 0)]", "use footCard()",
         "tutorialDeck is made after the row that names it"},
        {"layout", "model=endless.marker($marker)", "model=endless.marker()", "use endlessCards()",
         "model endless.marker takes 1 arguments"},
        {"layout", "      use tileRow(130)", "      use tileRow(130)\n      panel - 0 0 1 1 look=aspect_noFrame",
         "use designBrowser()", "a list's items are action buttons"},
        {"layout", "status item=0", "status", "use saveBrowser()", "a list's items are action buttons"},
        {"layout", "setValue(deck(toolDeck), 0)", "setValue(deck(toolMenu), 0)", "use designEdit()",
         "toolMenu is not a card deck"},
        {"layout", "click=[addText($text, \"1\")]", "click=[addText($text)]", "use numberSearch()",
         "addText takes 2 arguments"},
        // The totals a row gives, and a fault inside a template, named with its use.
        {"layout", "FOLDERBIG status widgets=62", "FOLDERBIG status widgets=63", "use designBrowser()",
         "designBrowserCard holds 62 widgets, 63 expected"},
        {"layout", "template tileRow(y)\n  button - 0 $y", "template tileRow(y)\n  button - 0 $x", "button - 0 $x",
         "unknown template parameter $x"},
        {"layout", "    use statusBar($p)", "    use statusBars($p)", "use stitchOutProgress()",
         "unknown template statusBars (in template stitchOutProgress"},
    };
    for (const Case& c : cases) {
        // Loaded anew for each case, so that one fault never carries over into the next.
        uitables::EbyInputs in = embroideryTables();
        // A reference, not a copy: the edit has to land in the inputs handed to the generator.
        uitables::Source& source = std::string(c.source) == "looks"    ? in.looks
                                   : std::string(c.source) == "layout" ? in.layout
                                                                       : in.bitmaps;
        const size_t at = source.text.find(c.from);
        // If the data no longer holds the phrase, this ends the whole test and prints it;
        // replacing at npos would throw instead.
        ASSERT_NE(at, std::string::npos) << c.from;
        source.text.replace(at, std::strlen(c.from), c.to);
        uitables::EbyOutputs out;
        std::string error;
        EXPECT_FALSE(uitables::generateEmbroidery(in, out, error)) << c.from;
        std::string expected = std::string(c.source) + ":";
        // The line is taken from the edited text because an edit may add or remove rows. With an
        // empty phrase just the table's label is checked.
        if (*c.where != '\0') expected += std::to_string(lineAt(source.text, c.where)) + ":";
        EXPECT_EQ(error.rfind(expected, 0), 0u) << error << " / expected at " << expected;
        // The reason may be any part of the message, so the wording around it is free to change.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

// Every bitmap is shown by some look: one that no look names fails at its own line.
TEST(EbyTables, ABitmapNoLookShowsFailsAtItsLine) {
    uitables::EbyInputs in = embroideryTables();
    const std::string from = "bg \"ICONINFOTIMECOLOR\"";
    // The substitute is a bitmap that the looks already use, so the edited row stays valid and the
    // fault left over is the bitmap that lost its look.
    in.looks.text.replace(in.looks.text.find(from), from.size(), "bg \"ICONINFOTIME\"");
    uitables::EbyOutputs out;
    std::string error;
    EXPECT_FALSE(uitables::generateEmbroidery(in, out, error));
    // The whole message is compared here, not a prefix and a part. The fault is reported in the
    // bitmaps table although the looks were edited, so the line is sought in the unchanged bitmaps
    // text, with the quotes included to match the full name.
    EXPECT_EQ(error, "bitmaps:" + std::to_string(lineAt(in.bitmaps.text, "\"ICONINFOTIMECOLOR\"")) +
                         ": bitmap \"ICONINFOTIMECOLOR\" is shown by no look");
}

}  // namespace uickelto2_tests
