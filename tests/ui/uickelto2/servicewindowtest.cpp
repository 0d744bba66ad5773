#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "peg/pegthing.h"
#include "servicefixture.h"
#include "servicetables.h"
#include "support/uikit.h"
#include "symi/erunmodes.h"
#include "uickelto2/cuiactioncalibratetouch.h"
#include "uickelto2/cuisubappservice.h"
#include "uickelto2/cuiwinptpam.h"
#include "uickelto2/cuiwinservice.h"
#include "uickelto2/uikelto2srclook.h"
#include "uickelto2/uikelto2srctables.h"
#include "uicutil/cuimodelsymsubmode.h"
#include "uif/cuifactionbutton.h"
#include "uif/cuifbitmapdescriptor.h"
#include "uif/cuifcarddeck.h"
#include "uif/cuifcolor.h"
#include "uif/cuifdefaultpresentationmodel.h"
#include "uif/cuifdefaultvaluemodel.h"
#include "uif/cuifpanel.h"
#include "uif/cuifsimpletextprovider.h"
#include "uif/cuifstreamedbitmapprovider.h"
#include "uif/cuiftextdescriptor.h"
#include "uif/cuifvisuallook.h"
#include "uif/iuiffontprovider.h"

namespace uickelto2_tests {

namespace {

// The number of the helper the tables name so, as the generator numbers it in builder order.
int32_t helperNamed(const char* name) {
    for (int32_t i = 0; i < UICKelto2::kSrcAspectCount; ++i)
        if (std::strcmp(UICKelto2::kSrcAspects[i].name, name) == 0) return i + 1;
    ADD_FAILURE() << "no look " << name;
    return 0;
}

}  // namespace

// The helpers and getters on plain widgets.
class ServiceLooks : public ::testing::Test {
protected:
    template <typename W>
    W* made(W* widget) {
        made_.push_back(widget);
        return widget;
    }
    UIF::CUIFActionButton* button() { return made(new UIF::CUIFActionButton(0, 0, 100, 72, 0, 0)); }
    void TearDown() override {
        for (peg::PegThing* w : made_) delete w;
    }
    std::vector<peg::PegThing*> made_;
};

TEST_F(ServiceLooks, EachGetterNamesOneSharedProviderWithItsTransparentColour) {
    ASSERT_EQ(UICKelto2::kSrcBitmapCount, 154);
    const int32_t white = UICKelto2::serviceBitmapIndex("STORE");
    const int32_t red = UICKelto2::serviceBitmapIndex("STORE", UICKelto2::SrcTransparency::kRed);
    ASSERT_GE(white, 0);
    ASSERT_GT(red, white);
    UIF::CUIFStreamedBitmapProvider* store = UICKelto2::serviceBitmap(white);
    EXPECT_EQ(UICKelto2::serviceBitmap(white), store);
    EXPECT_EQ(store->transparentColor(), 0xFFFFFFu);
    // The second getter of the name sets red on the same provider; the last call counts.
    EXPECT_EQ(UICKelto2::serviceBitmap(red), store);
    EXPECT_EQ(store->transparentColor(), 0xFF0000u);
    UICKelto2::serviceBitmap(white);
    EXPECT_EQ(store->transparentColor(), 0xFFFFFFu);
    for (const char* name : {"MEMORYSTICK", "EYE_CLOSE", "EYE_OPEN", "KNOBSTITCHWIDTH", "KNOBSTITCHLENGTH"}) {
        const int32_t i = UICKelto2::serviceBitmapIndex(name, UICKelto2::SrcTransparency::kRed);
        ASSERT_GE(i, 0) << name;
        EXPECT_EQ(UICKelto2::serviceBitmap(i)->transparentColor(), 0xFF0000u) << name;
    }
    const int32_t test = UICKelto2::serviceBitmapIndex("SRC_TESTRGB", UICKelto2::SrcTransparency::kNone);
    ASSERT_GE(test, 0);
    EXPECT_FALSE(UICKelto2::serviceBitmap(test)->usesTransparentColor());
    // The empty getter and indexes outside the table give no provider.
    int32_t empty = -1;
    for (int32_t i = 0; i < UICKelto2::kSrcBitmapCount; ++i)
        if (UICKelto2::kSrcBitmaps[i].name == nullptr) empty = i;
    ASSERT_GE(empty, 0);
    EXPECT_EQ(UICKelto2::serviceBitmap(empty), nullptr);
    EXPECT_EQ(UICKelto2::serviceBitmap(UICKelto2::kSrcBitmapCount), nullptr);
}

TEST_F(ServiceLooks, ContainersHelperSetsOnlyFrameKindOne) {
    UIF::CUIFPanel* panel = made(new UIF::CUIFPanel(0, 0, 800, 480, 0, 0));
    UICKelto2::applyServiceAspect(panel, helperNamed("aspectPlain"));
    UIF::CUIFVisualAspect* normal = panel->findVisualAspect(0);
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(normal->frameKind(), 1);
    EXPECT_FALSE(normal->fillColor().isSet());
    EXPECT_FALSE(normal->frameColor().isSet());
    EXPECT_EQ(normal->bitmapIfAny(), nullptr);
    for (int32_t state = 1; state <= 6; ++state) EXPECT_EQ(panel->findVisualAspect(state), nullptr) << state;
}

// The page-back button: its disabled states land on the copies of states 0 and 2.
TEST_F(ServiceLooks, PageBackButtonsDisabledStatesShowTheDisabledIconInFullColour) {
    UIF::CUIFActionButton* b = button();
    UICKelto2::applyServiceAspect(b, helperNamed("aspectPageBack"));
    UIF::CUIFVisualAspect* normal = b->findVisualAspect(0);
    UIF::CUIFVisualAspect* disabled = b->findVisualAspect(1);
    UIF::CUIFVisualAspect* active = b->findVisualAspect(2);
    UIF::CUIFVisualAspect* activeDisabled = b->findVisualAspect(3);
    ASSERT_TRUE(normal && disabled && active && activeDisabled);
    EXPECT_EQ(normal->frameKind(), 4);
    EXPECT_EQ(rgb(normal->fillColor()), 0xC0C0C0u);
    EXPECT_EQ(normal->icon()->provider(), bitmapOf("PREVIOUS_PAGE_ENABLED"));
    EXPECT_EQ(disabled->frameKind(), 5);
    EXPECT_TRUE(disabled->fillColor().isDefined() || !disabled->fillColor().isSet());
    EXPECT_FALSE(disabled->fillColor().isSet());
    EXPECT_EQ(disabled->icon()->provider(), bitmapOf("PREVIOUS_PAGE_DISABLED"));
    EXPECT_EQ(disabled->icon()->style(), 0);  // set anew: not greyed
    EXPECT_EQ(active->frameKind(), 6);
    EXPECT_EQ(activeDisabled->frameKind(), 6);
    EXPECT_EQ(rgb(activeDisabled->fillColor()), 0xA0F0F5u);  // 128,255,255 as stored
    EXPECT_EQ(activeDisabled->icon()->provider(), bitmapOf("PREVIOUS_PAGE_DISABLED"));
    EXPECT_EQ(activeDisabled->icon()->style(), 0);
}

TEST_F(ServiceLooks, TheTwoCyanFillsAreStoredAsTheServiceScreensLightCyan) {
    // ESC (state 2 fill 0,255,255) and page back (state 2 fill 128,255,255).
    for (const char* helper : {"aspectEsc", "aspectPageBack"}) {
        UIF::CUIFActionButton* b = button();
        UICKelto2::applyServiceAspect(b, helperNamed(helper));
        ASSERT_NE(b->findVisualAspect(2), nullptr) << helper;
        EXPECT_EQ(rgb(b->findVisualAspect(2)->fillColor()), 0xA0F0F5u) << helper;
    }
}

// One provider for the helper's literal, shared by its states; texts from the model have none.
TEST_F(ServiceLooks, AHelpersLiteralIsOneProviderAndModelTextsHaveNone) {
    UIF::CUIFActionButton* b = button();
    UICKelto2::applyServiceAspect(b, helperNamed("aspectServiceScripts"));
    UIF::CUIFVisualAspect* normal = b->findVisualAspect(0);
    UIF::CUIFVisualAspect* active = b->findVisualAspect(2);
    ASSERT_TRUE(normal && active);
    EXPECT_STREQ(literalOf(normal->text()), "Service Scripts");
    EXPECT_EQ(normal->text()->textProvider(), active->text()->textProvider());
    EXPECT_EQ(normal->caption()->textProvider(), nullptr);
    EXPECT_EQ(normal->text()->font(), UIF::getFont(4));
    EXPECT_EQ(active->text()->font(), UIF::getFont(3));
    EXPECT_EQ(rgb(normal->text()->color()), 0x226AFFu);
    EXPECT_EQ(normal->text()->alignment().reserve(), 1);
    EXPECT_EQ(active->text()->alignment().reserve(), 0);
}

// The tables keep the common looks a helper takes; the looks the screens are specified with
// name the same settings.
TEST_F(ServiceLooks, HelpersMatchTheLooksTheScreensAreGivenWith) {
    struct Case {
        const char* helper;
        const char* looks;  // as the table records them
        int32_t frame0, frame2;
        uint32_t fill0;
        const char* bitmap;
    };
    // "2" of the main menu (a raised yellow button with its picture, sunken grey when active),
    // the title bars, the plain ESC button and the OK button on the confirmation model.
    for (const Case& c :
         {Case{"aspectMenu2", "0:L11 2:L37", 4, 6, 0xFFFF00u, "AS0-2"},
          Case{"aspectMainMenuTitle", "0:L01", 2, 0, 0x6699FFu, ""},
          Case{"aspectTestStartStopUnit6mStartStop", "0:L01", 2, 0, 0x6699FFu, ""},
          Case{"aspectEsc", "0:L12 2:L41", 4, 6, 0, "ESC"}, Case{"aspectOkConfirm", "", 4, 6, 0, "OK"}}) {
        const int32_t helper = helperNamed(c.helper);
        ASSERT_GT(helper, 0);
        EXPECT_STREQ(UICKelto2::kSrcAspects[helper - 1].looks, c.looks) << c.helper;
        UIF::CUIFActionButton* b = button();
        UICKelto2::applyServiceAspect(b, helper);
        UIF::CUIFVisualAspect* normal = b->findVisualAspect(0);
        ASSERT_NE(normal, nullptr) << c.helper;
        EXPECT_EQ(normal->frameKind(), c.frame0) << c.helper;
        EXPECT_EQ(normal->fillColor().isSet() ? rgb(normal->fillColor()) : 0u, c.fill0) << c.helper;
        if (*c.bitmap != '\0') {
            EXPECT_EQ(normal->bitmap()->provider(), bitmapOf(c.bitmap)) << c.helper;
        }
        UIF::CUIFVisualAspect* active = b->findVisualAspect(2);
        EXPECT_EQ(active != nullptr ? active->frameKind() : 0, c.frame2) << c.helper;
    }
    // The OK on the confirmation model draws the model's caption in both states.
    UIF::CUIFActionButton* ok = button();
    UICKelto2::applyServiceAspect(ok, helperNamed("aspectOkConfirm"));
    EXPECT_EQ(ok->findVisualAspect(0)->caption()->textProvider(), nullptr);
    EXPECT_EQ(ok->findVisualAspect(2)->caption()->font(), UIF::getFont(4));
}

// Helpers drawn on the kit.
class ServiceLooksDrawn : public ::testing::Test {
protected:
    void flush() {
        kit_.settle();
        UIF::CUIFWidget::flushInvalidArea();
        kit_.settle();
    }
    // The pixels of the widget's area as drawn with the helper, the widget then taken away.
    std::vector<uint32_t> drawn(UIF::CUIFWidget* widget, const char* helper) {
        UICKelto2::applyServiceAspect(widget, helperNamed(helper));
        kit_.manager().add(widget, true);
        flush();
        std::vector<uint32_t> out = area(widget);
        peg::PegThing::destroy(widget);
        flush();
        return out;
    }
    std::vector<uint32_t> area(UIF::CUIFWidget* widget) {
        std::vector<uint32_t> out;
        const peg::PegRectangle r = widget->realRect();
        for (int32_t y = r.top; y <= r.bottom; ++y)
            for (int32_t x = r.left; x <= r.right; ++x)
                out.push_back(kit_.screen().frameBuffer()[y * kit_.screen().stride() + x] & 0xFFFFFFu);
        return out;
    }
    static UIF::CUIFDefaultValueModel* valueModel(float value) {
        auto* model = new UIF::CUIFDefaultValueModel();
        model->setMinimum(-10.0f);
        model->setMaximum(10.0f);
        model->setValue(value);
        return model;
    }
    testsupport::UiKit kit_;
};

// The buttonhole calibration's panel shows the model's value as its caption, rounded half away from zero.
TEST_F(ServiceLooksDrawn, ACaptionShowsTheModelsValueRoundedHalfAwayFromZero) {
    struct Case {
        float value;
        float shownAs;
    };
    for (const Case& c : {Case{2.5f, 3.0f}, Case{-2.5f, -3.0f}, Case{2.4f, 2.0f}, Case{7.0f, 7.0f}}) {
        const std::vector<uint32_t> value =
            drawn(new UIF::CUIFPanel(10, 10, 120, 40, valueModel(c.value), 0, 0), "aspectCalibrationButtonholePanel");
        const std::vector<uint32_t> whole =
            drawn(new UIF::CUIFPanel(10, 10, 120, 40, valueModel(c.shownAs), 0, 0), "aspectCalibrationButtonholePanel");
        EXPECT_EQ(value, whole) << c.value;
        EXPECT_NE(std::count(value.begin(), value.end(), 0x0000FFu), 0) << c.value;  // the caption's blue
    }
}

// A model's label text takes the place of the helper's literal.
TEST_F(ServiceLooksDrawn, AModelsLabelTextShowsInsteadOfTheHelpersLiteral) {
    struct Labelled : UIF::CUIFDefaultPresentationModel {
        Labelled() { label->retain(); }
        ~Labelled() override { label->release(); }
        UIF::IUIFTextProvider* labelText() override { return label; }
        UIF::CUIFSimpleTextProvider* label = new UIF::CUIFSimpleTextProvider("Service - Program", false);
    };
    // Two title bars of one look: "Service - Program" and "7 Embroidery".
    const char* const embroidery = "aspectEmbroideryMenuCard7Embroidery";
    const std::vector<uint32_t> title = drawn(new UIF::CUIFPanel(10, 10, 750, 49, 0, 0), "aspectMainMenuTitle");
    const std::vector<uint32_t> other = drawn(new UIF::CUIFPanel(10, 10, 750, 49, 0, 0), embroidery);
    const std::vector<uint32_t> labelled = drawn(new UIF::CUIFPanel(10, 10, 750, 49, new Labelled, 0, 0), embroidery);
    EXPECT_NE(title, other);
    EXPECT_EQ(labelled, title);
}

// A held button without a pressed aspect shows its active look with the held fill.
TEST_F(ServiceLooksDrawn, AHeldButtonShowsItsActiveLookInTheHeldFill) {
    auto* esc = new UIF::CUIFActionButton(100, 100, 100, 72, 0, 0);
    UICKelto2::applyServiceAspect(esc, helperNamed("aspectEsc"));
    kit_.manager().add(esc, true);
    flush();
    const auto at = [&](int32_t x, int32_t y) {
        return kit_.screen().frameBuffer()[y * kit_.screen().stride() + x] & 0xFFFFFFu;
    };
    EXPECT_NE(at(150, 110), 0x2299FFu);
    kit_.press(150, 136);
    flush();
    EXPECT_EQ(at(150, 110), 0x2299FFu);
    kit_.release(150, 136);
    flush();
    EXPECT_NE(at(150, 110), 0x2299FFu);
    peg::PegThing::destroy(esc);
    flush();
}

TEST(ServiceTables, TheDecksHoldTheirCards) {
    const auto deck = [](const char* name) -> const UICKelto2::TableNode* {
        for (uint16_t i = 0; i < UICKelto2::kSrcNodeCount; ++i)
            if (std::strcmp(UICKelto2::kSrcNodes[i].name, name) == 0) return &UICKelto2::kSrcNodes[i];
        return nullptr;
    };
    struct Deck {
        const char* name;
        int16_t cards;
        int8_t mode;
    };
    for (const Deck& d : {Deck{"serviceDeck", 2, 0}, Deck{"menuDeck", 13, 0}, Deck{"testDeck", 75, 1}}) {
        const UICKelto2::TableNode* n = deck(d.name);
        ASSERT_NE(n, nullptr) << d.name;
        EXPECT_EQ(UICKelto2::settingWhole(*n, UICKelto2::TableField::kCards), d.cards) << d.name;
        EXPECT_EQ(UICKelto2::settingWhole(*n, UICKelto2::TableField::kDeckMode), d.mode) << d.name;
    }
    EXPECT_EQ(deck("testDeck")->model, UICKelto2::TableModel::kSubModeModel);
    EXPECT_EQ(deck("serviceDeck")->model, UICKelto2::TableModel::kActiveSubMode);
}

// The builder calls one look helper for each of the 1,075 widgets, in the tables' order; the
// helpers are numbered in the order of their first use, and each is used.
TEST(ServiceTables, TheWidgetsUseEveryHelperFirstInTheHelpersOrder) {
    EXPECT_EQ(UICKelto2::kSrcNodeCount, 1136);
    int32_t next = 1;  // the helper the next new one must be
    for (uint16_t i = 0; i < UICKelto2::kSrcNodeCount; ++i) {
        const int32_t helper = UICKelto2::kSrcNodes[i].look + 1;
        ASSERT_TRUE(helper >= 1 && helper <= UICKelto2::kSrcAspectCount) << UICKelto2::kSrcNodes[i].name;
        if (helper < next) continue;
        ASSERT_EQ(helper, next) << "node " << i << " " << UICKelto2::kSrcNodes[i].name;
        ++next;
    }
    EXPECT_EQ(next - 1, UICKelto2::kSrcAspectCount);
}

namespace {

uitables::Source serviceDataFile(const std::string& name) {
    std::ifstream in(TQX_SOURCE_DIR "/data/ui/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return {name, text.str()};
}

// The service screens' tables with the scripts of the archive's folder.
uitables::ServiceInputs serviceInputs() {
    uitables::ServiceInputs in;
    in.bitmaps = serviceDataFile("bitmaps-service.txt");
    in.looks = serviceDataFile("looks-service.txt");
    in.tree = serviceDataFile("tree-service.txt");
    in.catalogue = serviceDataFile("../param-catalogue.csv");
    in.pictures = serviceDataFile("pictures.csv");
    in.scriptFolder = "servicescriptsstandard";
    for (const auto& entry : std::filesystem::directory_iterator(TQX_SOURCE_DIR "/data/servicescriptsstandard"))
        in.scripts.push_back(entry.path().filename().string());
    in.subModeName = SYMI::getSubModeName;
    return in;
}

// The line of the tree where the text stands first, counted from 1.
int lineInTree(const std::string& tree, const std::string& text) {
    const size_t at = tree.find(text);
    return at == std::string::npos ? 0 : 1 + static_cast<int>(std::count(tree.begin(), tree.begin() + at, '\n'));
}

// The generator refuses the inputs with an error that starts at the file's line and names the reason.
void expectFailsAt(const uitables::ServiceInputs& in, const std::string& file, int line, const std::string& reason) {
    uitables::ServiceOutputs out;
    std::string error;
    EXPECT_FALSE(uitables::generateService(in, out, error));
    EXPECT_EQ(error.rfind(file + ":" + std::to_string(line) + ":", 0), 0u) << error;
    EXPECT_NE(error.find(reason), std::string::npos) << error;
}

}  // namespace

// The helpers are numbered by the tree, wherever their blocks stand in the looks file: a block
// moved to the end builds the same tables.
TEST(ServiceTables, ALooksPlaceInItsFileNumbersNothing) {
    uitables::ServiceInputs in = serviceInputs();
    uitables::ServiceOutputs before;
    std::string error;
    ASSERT_TRUE(uitables::generateService(in, before, error)) << error;
    std::string& looks = in.looks.text;
    const size_t at = looks.find("look aspectMenu2 ");
    const size_t end = looks.find("\nlook ", at + 1) + 1;
    ASSERT_NE(at, std::string::npos);
    const std::string block = looks.substr(at, end - at);
    looks.erase(at, end - at);
    looks += block;
    uitables::ServiceOutputs after;
    ASSERT_TRUE(uitables::generateService(in, after, error)) << error;
    EXPECT_EQ(after.tables, before.tables);
    EXPECT_NE(after.tables.find("\"aspectMenu2\"},  // aspect5\n"), std::string::npos);
}

// A look the tree does not name, a numbered look, a totals line and a row naming a look the file
// lacks stop the generator at their line.
TEST(ServiceTables, ALookNamedWrongOrDressingNothingFailsAtItsLine) {
    const struct {
        const char* file;  // looks or tree
        const char* append;
        const char* reason;
    } cases[] = {
        {"looks", "look aspectUnused\n  0: L24\n", "look aspectUnused dresses no widget"},
        {"looks", "look aspect537\n  0: L24\n", "a look is named for what it dresses"},
        {"looks", "totals aspects=537\n", "the looks' totals are the generator's"},
        {"tree", "", "unknown look aspectNowhere"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        uitables::ServiceInputs in = serviceInputs();
        std::string& text = std::string(c.file) == "looks" ? in.looks.text : in.tree.text;
        int line = 0;
        if (*c.append != '\0') {
            line = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
            text += c.append;
        } else {
            line = lineInTree(text, "look=aspectMenu2 ");
            text.replace(text.find("look=aspectMenu2 "), 16, "look=aspectNowhere");
        }
        expectFailsAt(in, std::string(c.file) == "looks" ? "looks-service.txt" : "tree-service.txt", line, c.reason);
    }
}

// A value's text is made of the own model of a bar graph built before it: another widget, one
// built later, a missing argument or the bar's model outside text or times stop the generator at
// the row.
TEST(ServiceTables, AValueTextTakesTheModelOfABarGraphBuiltBeforeIt) {
    const std::string row = "model=text(times(widget(knob1Bar), 160), \"%.0f\\xB0\", 1)";
    const struct {
        const char* model;
        const char* reason;
    } cases[] = {
        {"model=text(times(widget(menu2), 160), \"%.0f\", 1)", "menu2 is not a bar graph"},
        {"model=text(widget(knob1Turn), \"%.0f\", 1)", "no widget knob1Turn before this one"},
        {"model=text(widget(knob1Bar), \"%.0f\")", "text takes 3 arguments"},
        {"model=widget(knob1Bar)", "widget(NAME) stands inside text or times"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        uitables::ServiceInputs in = serviceInputs();
        std::string& tree = in.tree.text;
        const size_t at = tree.find(row);
        ASSERT_NE(at, std::string::npos);
        const int line = lineInTree(tree, row);
        tree.replace(at, row.size(), c.model);
        expectFailsAt(in, "tree-service.txt", line, c.reason);
    }
}

// A parameter is named by the catalogue in every model and verb that takes one: a number, or a
// name the catalogue lacks, stops the generator at the row, a number with the name to write.
TEST(ServiceTables, AParameterIsWrittenByItsCatalogueName) {
    const struct {
        const char* from;
        const char* to;
        const char* reason;
    } cases[] = {
        {"model=param(EBY_MODULE_PURCHASE_DATE)", "model=param(EBY_MODULE_PURCHASE_DAT)",
         "unknown parameter EBY_MODULE_PURCHASE_DAT"},
        {"editParam(EBY_MODULE_PURCHASE_DATE, 5)", "editParam(177, 5)",
         "parameter 177 is written by number: write EBY_MODULE_PURCHASE_DATE"},
        {"changeParam(SRC_CALIBRATION_LMS_DONE, 1)", "changeParam(NOSUCH, 1)", "unknown parameter NOSUCH"},
        {"pushParam(1, TQX_DISPLAY_BRIGHTNESS,", "pushParam(1, 9999,", "unknown parameter 9999"},
        {"increment(EBY_MODULE_CORRECTION_OFFSET_Y, 5, none, 0)", "increment(EBY_MODULE_CORRECTION_OFFSET_Y, 5, -1, 0)",
         "no parameter is written none, not -1"},
        {"increment(EBY_MODULE_CORRECTION_OFFSET_Y, 5, none, 0)", "increment(none, 5, none, 0)",
         "unknown parameter none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        uitables::ServiceInputs in = serviceInputs();
        std::string& tree = in.tree.text;
        const size_t at = tree.find(c.from);
        ASSERT_NE(at, std::string::npos);
        const int line = lineInTree(tree, c.from);
        tree.replace(at, std::strlen(c.from), c.to);
        expectFailsAt(in, "tree-service.txt", line, c.reason);
    }
    // A name is its number in the tables.
    uitables::ServiceOutputs out;
    std::string error;
    ASSERT_TRUE(uitables::generateService(serviceInputs(), out, error)) << error;
    EXPECT_NE(
        out.tables.find("TableVerb::kIncrement, TableModel::kNone, 0, -1, -1, {134.0f, 5.0f, -1.0f, 0.0f, 0.0f, 0.0f}"),
        std::string::npos);
}

TEST(ServiceTables, EveryTestCardThatStartsItsTestFindsItsScript) {
    uitables::ServiceOutputs out;
    std::string error;
    EXPECT_TRUE(uitables::generateService(serviceInputs(), out, error)) << error;
}

// A test card started by its show action, by a start/stop value button or by a start/step value
// button, without its sub-mode's script: the generator names the widget's line. A card that
// starts nothing needs none.
TEST(ServiceTables, AStartedTestWithoutItsScriptFailsAtTheWidgetsLine) {
    const struct {
        const char* script;
        const char* widget;  // the tree's text where the start stands, "" for none
    } cases[] = {
        {"SensorPFPOverlift.xml", "panel sensorPFPOverlift 0 0 800 480"},
        {"TestBastingSolenoid.xml", "valuebutton - 330 84 138 103 model=startStop look=aspectTestBastingSolenoidK"},
        {"SaveUserSettings.xml", "valuebutton saveConfirm"},
        {"SensorMainCrankPosition.xml", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        uitables::ServiceInputs in = serviceInputs();
        const auto kept = std::remove(in.scripts.begin(), in.scripts.end(), std::string(c.script));
        ASSERT_NE(kept, in.scripts.end());
        in.scripts.erase(kept, in.scripts.end());
        if (*c.widget == '\0') {
            uitables::ServiceOutputs out;
            std::string error;
            EXPECT_TRUE(uitables::generateService(in, out, error)) << error;
            continue;
        }
        const int line = lineInTree(in.tree.text, c.widget);
        ASSERT_GT(line, 0);
        expectFailsAt(in, "tree-service.txt", line, "servicescriptsstandard holds no " + std::string(c.script));
    }
}

TEST_F(ServiceScreen, RunModeTwoShowsTheMainServiceMenuBuiltFromTheTables) {
    ASSERT_TRUE(show(2, 1));
    UICKelto2::CUIWinService* service = window();
    ASSERT_NE(service->rootWidget(), nullptr);
    EXPECT_EQ(service->rootWidget()->parent(), &kit_.manager());
    struct Deck {
        const char* name;
        size_t cards;
    };
    for (const Deck& d : {Deck{"serviceDeck", 2}, Deck{"menuDeck", 13}, Deck{"testDeck", 75}}) {
        ASSERT_NE(deck(d.name), nullptr) << d.name;
        EXPECT_EQ(deck(d.name)->cards().size(), d.cards) << d.name;
    }
    EXPECT_EQ(deck("menuDeck")->model()->maximum(), 12.0f);
    EXPECT_EQ(shownCard("serviceDeck"), deck("menuDeck"));
    EXPECT_EQ(shownCard("menuDeck"), service->widgetNamed("mainMenu"));
    // The container bit exactly on the widgets that hold children.
    for (uint16_t i = 0; i < UICKelto2::kSrcNodeCount; ++i) {
        const bool parent = i + 1 < UICKelto2::kSrcNodeCount && UICKelto2::kSrcNodes[i + 1].parent == i;
        if (*UICKelto2::kSrcNodes[i].name == '\0') continue;
        UIF::CUIFWidget* w = service->widgetNamed(UICKelto2::kSrcNodes[i].name);
        ASSERT_NE(w, nullptr) << UICKelto2::kSrcNodes[i].name;
        EXPECT_EQ((w->status() & 0x8000) != 0, parent) << UICKelto2::kSrcNodes[i].name;
    }
    // Without the debug welcome text and the wireless foot control the two buttons stay hidden.
    EXPECT_FALSE(service->widgetNamed("serviceScripts")->presentationModel()->isVisible());
    EXPECT_FALSE(service->widgetNamed("menu8")->presentationModel()->isVisible());
    EXPECT_TRUE(testsupport::matchesReference(kServiceReferences, "service-menu", kit_.screen(), {0, 0, 799, 479}));
}

// The test deck picks the card whose value is the sub-mode; the menus show in 0 and 1.
TEST_F(ServiceScreen, TheSubModeChoosesBetweenTheMenusAndTheTestCards) {
    ASSERT_TRUE(show(2, 1));
    struct Case {
        int32_t subMode;
        bool menus;
        const char* title;  // of the shown test card; null: none shows
    };
    for (const Case& c : {Case{0, true, nullptr}, Case{110, false, "6s CalibrateThread Tension"},
                          Case{82, false, "6m Start/Stop Unit"}, Case{1, true, nullptr}, Case{2, false, nullptr},
                          Case{131, false, nullptr}, Case{24, false, "1f) Lubricate Service"}}) {
        onUi([&] { app_->serviceApp()->subModeModel()->setSubMode(c.subMode); });
        EXPECT_EQ(shownCard("serviceDeck") == deck("menuDeck"), c.menus) << c.subMode;
        UIF::CUIFWidget* card = shownCard("testDeck");
        if (c.menus) continue;
        if (c.title == nullptr) {
            EXPECT_EQ(card, nullptr) << c.subMode;
        } else {
            ASSERT_NE(card, nullptr) << c.subMode;
            EXPECT_EQ(card->value(), static_cast<float>(c.subMode));
            EXPECT_EQ(titleOf(card), c.title) << c.subMode;
        }
    }
}

// A sub-mode without a card of its own shows the test panel empty: only the root's grey.
TEST_F(ServiceScreen, ASubModeWithoutACardShowsTheEmptyTestPanel) {
    ASSERT_TRUE(show(2, 1));
    for (int32_t mode : {2, 131}) {
        subMode(mode);
        EXPECT_EQ(shownCard("serviceDeck"), window()->widgetNamed("testPanel")) << mode;
        EXPECT_EQ(shownCard("testDeck"), nullptr) << mode;
        const uint32_t* pixels = kit_.screen().frameBuffer();
        int32_t other = 0;
        for (int32_t y = 0; y < 480; ++y)
            for (int32_t x = 0; x < 800; ++x)
                other += (pixels[y * kit_.screen().stride() + x] & 0xFFFFFFu) != 0xC0C0C0u ? 1 : 0;
        EXPECT_EQ(other, 0) << mode;
        subMode(1);
    }
}

// Each time the main menu shows again it switches the upper-thread monitor on, also after it
// was switched off.
TEST_F(ServiceScreen, TheMainMenuSwitchesTheThreadMonitorOnEachTimeItShows) {
    ParameterRequests& requests = parameterRequests({90});
    ASSERT_TRUE(show(2, 1));
    EXPECT_EQ(requests.seen, std::vector<std::string>{"change 90 1"});
    publish(90, new PARI::CVariant(false));
    click(650, 219);  // "6"
    click(733, 438);  // its ESC
    ASSERT_EQ(shownCard("menuDeck"), window()->widgetNamed("mainMenu"));
    EXPECT_EQ(requests.seen, (std::vector<std::string>{"change 90 1", "change 90 1"}));
}

// Entered in a test sub-mode the tree comes up on its test card: the main menu, which asks for
// idle whenever it shows, stays hidden, so the machine stays in the sub-mode.
TEST_F(ServiceScreen, EnteredInATestSubModeTheMenusDoNotAskForIdle) {
    testsupport::UiBusRecorder recorder{17};  // the request to enter a service sub-mode
    ASSERT_TRUE(show(2, 110));
    EXPECT_EQ(titleOf(shownCard("testDeck")), "6s CalibrateThread Tension");
    EXPECT_EQ(recorder.count(17), 0u);
    ASSERT_TRUE(show(2, 0));
    EXPECT_EQ(shownCard("menuDeck"), window()->widgetNamed("mainMenu"));
    EXPECT_EQ(recorder.count(17), 1u);
}

// Every lettered menu tile carries the letter that the title of the card it opens gives after the
// menu's number ("k" for "7k Hoop Recognition"): the test card of the sub-mode it asks for, or the
// card it selects. A tile whose card has no title carries its letter alone; the main menu's tiles
// carry their menus' titles.
TEST_F(ServiceScreen, EveryLetteredMenuTileCarriesTheLetterOfTheCardItOpens) {
    ASSERT_TRUE(show(2, 1));
    const auto nodeNamed = [](const char* name) {
        for (uint16_t i = 0; i < UICKelto2::kSrcNodeCount; ++i)
            if (std::strcmp(UICKelto2::kSrcNodes[i].name, name) == 0) return static_cast<int32_t>(i);
        return -1;
    };
    const int32_t menus = nodeNamed("menuDeck");
    ASSERT_GE(menus, 0);
    const auto inMenus = [&](int32_t i) {
        while (i >= 0 && i != menus) i = UICKelto2::kSrcNodes[i].parent;
        return i == menus;
    };
    int32_t named = 0;
    for (uint16_t i = 0; i < UICKelto2::kSrcNodeCount; ++i) {
        const UICKelto2::TableNode& node = UICKelto2::kSrcNodes[i];
        if (node.kind != UICKelto2::TableWidgetKind::kActionButton || node.name[0] == '\0' || !inMenus(i)) continue;
        UIF::CUIFWidget* tile = window()->widgetNamed(node.name);
        ASSERT_NE(tile, nullptr) << node.name;
        UIF::CUIFVisualAspect* look = tile->findVisualAspect(0);
        ASSERT_NE(look, nullptr) << node.name;
        const std::string text = literalOf(look->textIfAny());
        // Escape, paging and picture-only buttons have no text; the worded buttons (the script
        // lists, the settings' save and load) no picture.
        const auto drawn = [](UIF::CUIFBitmapDescriptor* b) { return b != nullptr && b->provider() != nullptr; };
        const bool pictured = drawn(look->bitmapIfAny()) || drawn(look->iconIfAny()) || tile->firstChild() != nullptr;
        if (text.empty() || !pictured) continue;
        for (uint16_t a = node.firstAction; a < node.firstAction + node.actionCount; ++a) {
            const UICKelto2::TableAction& action = UICKelto2::kSrcActions[a];
            if (action.trigger != UICKelto2::TableTrigger::kClick) continue;
            std::string title;
            if (action.verb == UICKelto2::TableVerb::kSrcMode) {
                subMode(static_cast<int32_t>(action.args[0]));
                if (UIF::CUIFWidget* card = shownCard("testDeck")) title = titleOf(card);
                subMode(1);
            } else if (action.verb == UICKelto2::TableVerb::kSelectCard && action.deck >= 0) {
                UIF::CUIFCardDeck* d = deck(UICKelto2::kSrcNodes[action.deck].name);
                ASSERT_NE(d, nullptr) << node.name;
                const float was = d->model()->value();
                onUi([&] { d->model()->setValue(d->model()->minimum() + action.args[0]); });
                if (UIF::CUIFWidget* card = shownCard(UICKelto2::kSrcNodes[action.deck].name)) title = titleOf(card);
                onUi([&] { d->model()->setValue(was); });
            } else {
                continue;
            }
            if (text == title) continue;
            // The main menu's tiles carry their menus' numbers, the menus' tiles their cards' letters.
            const size_t number = title.find_first_not_of("0123456789");
            if (number != std::string::npos && number > 0 && title[number] == ' ') {
                EXPECT_EQ(text, title.substr(0, number)) << node.name << ": " << title;
                ++named;
                continue;
            }
            EXPECT_EQ(text.size(), 1u) << node.name << ": " << text;
            if (!title.empty()) {
                size_t letter = title.find_first_not_of("0123456789");
                const size_t end = title.find_first_not_of("abcdefghijklmnopqrstuvwxyz", letter);
                EXPECT_EQ(text, title.substr(letter, end - letter)) << node.name << ": " << title;
                ++named;
            }
        }
    }
    EXPECT_GT(named, 60);
}

TEST_F(ServiceScreen, TheMenuButtonsOpenTheirCardsAndEscapeLeadsBack) {
    ASSERT_TRUE(show(2, 1));
    click(650, 219);  // "6"
    ASSERT_EQ(shownCard("menuDeck"), window()->widgetNamed("adjustmentsMenu"));
    EXPECT_EQ(titleOf(shownCard("menuDeck")), "6 Adjustments");
    click(733, 438);  // its ESC
    EXPECT_EQ(shownCard("menuDeck"), window()->widgetNamed("mainMenu"));
    struct Case {
        int32_t x, y;
        const char* card;
    };
    for (const Case& c : {Case{150, 121, "serviceInfoMenu"}, Case{400, 121, "displayMenu"},
                          Case{650, 121, "sensorsMenu"}, Case{150, 219, "signalsMenu"}, Case{400, 219, "motorsMenu"},
                          Case{150, 318, "embroideryMenu"}, Case{150, 416, "standardScriptsMenu"}}) {
        click(c.x, c.y);
        EXPECT_EQ(shownCard("menuDeck"), window()->widgetNamed(c.card)) << c.card;
        click(733, 436);
        EXPECT_EQ(shownCard("menuDeck"), window()->widgetNamed("mainMenu")) << c.card;
    }
    // The plain button at 530, 271 opens nothing; the hidden "Service Scripts" cell neither.
    for (const Case& c : {Case{650, 318, ""}, Case{650, 416, ""}}) {
        click(c.x, c.y);
        EXPECT_EQ(shownCard("menuDeck"), window()->widgetNamed("mainMenu")) << c.x << "," << c.y;
    }
}

// "2 Display": its lettered buttons ask for their test sub-modes, the watch button for none.
TEST_F(ServiceScreen, TheDisplayMenusButtonsAskForTheirSubModes) {
    ASSERT_TRUE(show(2, 1));
    click(400, 121);  // "2"
    ASSERT_EQ(shownCard("menuDeck"), window()->widgetNamed("displayMenu"));
    EXPECT_EQ(shownCard("displayDeck"), window()->widgetNamed("displayMenuCard"));
    EXPECT_EQ(deck("displayDeck")->model()->maximum(), deck("displayDeck")->model()->minimum());
    EXPECT_TRUE(testsupport::matchesReference(kServiceReferences, "service-display", kit_.screen(), {0, 0, 799, 479}));
    struct Case {
        int32_t x, y;
        size_t requests;  // of a service sub-mode, one each but for the watch
    };
    testsupport::UiBusRecorder recorder{17};
    size_t expected = 0;
    for (const Case& c : {Case{99, 117, 1}, Case{249, 117, 1}, Case{399, 117, 1}, Case{549, 117, 1}, Case{640, 75, 1},
                          Case{99, 234, 1}, Case{249, 234, 0}, Case{399, 234, 1}}) {
        click(c.x, c.y);
        expected += c.requests;
        EXPECT_EQ(recorder.count(17), expected) << c.x << "," << c.y;
    }
    // The "e" button holds its three colour bars.
    UIF::CUIFWidget* e = window()->widgetNamed("displayE");
    int32_t bars = 0;
    for (peg::PegThing* c = e->firstChild(); c != nullptr; c = c->nextSibling()) ++bars;
    EXPECT_EQ(bars, 3);
    EXPECT_NE(e->status() & 0x8000, 0);
    click(733, 438);  // ESC
    EXPECT_EQ(shownCard("menuDeck"), window()->widgetNamed("mainMenu"));
}

// "4 Signals": one page, so both page buttons stay disabled and move nothing.
TEST_F(ServiceScreen, TheSignalsMenusPageButtonsNeverMoveItsOnePage) {
    ASSERT_TRUE(show(2, 1));
    click(150, 219);  // "4"
    ASSERT_EQ(shownCard("menuDeck"), window()->widgetNamed("signalsMenu"));
    EXPECT_TRUE(testsupport::matchesReference(kServiceReferences, "service-signals", kit_.screen(), {0, 0, 799, 479}));
    for (const char* name : {"signalsBack", "signalsForward"}) {
        UIF::CUIFWidget* button = window()->widgetNamed(name);
        ASSERT_NE(button->presentationModel(), nullptr) << name;
        EXPECT_FALSE(button->presentationModel()->isEnabled()) << name;
    }
    testsupport::UiBusRecorder recorder{17};
    click(318, 438);
    click(470, 438);
    EXPECT_EQ(shownCard("signalsPageDeck"), window()->widgetNamed("signalsPage"));
    EXPECT_EQ(recorder.count(17), 0u);
    click(399, 237);  // "h": the main crank's sub-mode
    EXPECT_EQ(recorder.count(17), 1u);
    click(733, 438);  // ESC, 62 below the deck's top
    EXPECT_EQ(shownCard("menuDeck"), window()->widgetNamed("mainMenu"));
}

// "3 Sensors", "3g Sensors" and "5 Motors": sub-mode buttons, the zoom back to the sensors, and
// the two motor buttons of subsystems this machine lacks hidden.
TEST_F(ServiceScreen, TheSensorAndMotorMenusAskForTheirSubModes) {
    ASSERT_TRUE(show(2, 1));
    testsupport::UiBusRecorder recorder{17};
    click(650, 121);  // "3"
    ASSERT_EQ(shownCard("menuDeck"), window()->widgetNamed("sensorsMenu"));
    EXPECT_TRUE(testsupport::matchesReference(kServiceReferences, "service-sensors", kit_.screen(), {0, 0, 799, 479}));
    // The knee lever's tile answers at its place under the machine's picture, the g tile is as
    // narrow as the others.
    for (const char* name : {"sensorsH", "sensorsG"}) {
        const peg::PegRectangle r = window()->widgetNamed(name)->realRect();
        EXPECT_EQ(r.right - r.left + 1, 100) << name;
    }
    EXPECT_EQ(window()->widgetNamed("sensorsH")->realRect().left, 341);
    EXPECT_EQ(window()->widgetNamed("sensorsH")->realRect().top, 380);
    size_t requests = 0;
    for (const char* name : {"sensorsH", "sensorsE", "sensorsB", "sensorsC", "sensorsG", "sensorsA", "sensorsD"}) {
        const peg::PegRectangle r = window()->widgetNamed(name)->realRect();
        click((r.left + r.right) / 2, r.bottom - 8);
        EXPECT_EQ(recorder.count(17), ++requests) << name;
    }
    // Only the table reaches "3g Sensors"; its zoom-out leads to "3 Sensors".
    onUi([&] { deck("menuDeck")->model()->setValue(deck("menuDeck")->model()->minimum() + 9); });
    ASSERT_EQ(shownCard("menuDeck"), window()->widgetNamed("sensorsPictureMenu"));
    click(326, 234);
    EXPECT_EQ(shownCard("menuDeck"), window()->widgetNamed("sensorsMenu"));
    onUi([&] { deck("menuDeck")->model()->setValue(deck("menuDeck")->model()->minimum() + 11); });
    ASSERT_EQ(shownCard("menuDeck"), window()->widgetNamed("motorsMenu"));
    for (const char* name : {"motorsD", "motorsI"})
        EXPECT_FALSE(window()->widgetNamed(name)->presentationModel()->isVisible()) << name;
    click(536, 103);  // where the hidden "d" lies
    click(89, 103);   // "a"
    EXPECT_EQ(recorder.count(17), requests + 1);
}

// "6a Test Sewing" with its tile named: the thread-break pictures take turns every 20 ticks while
// the card shows; its ESC leads back to "6 Adjustments".
TEST_F(ServiceScreen, TheTestSewingCardAnimatesTheThreadBreakAndLeadsBackToTheAdjustments) {
    ASSERT_TRUE(show(2, 1));
    onUi([&] { deck("menuDeck")->model()->setValue(deck("menuDeck")->model()->minimum() + 12); });
    ASSERT_EQ(shownCard("menuDeck"), window()->widgetNamed("testSewingMenu"));
    publish(90, new PARI::CVariant(true));  // as the main menu's showing leaves it
    EXPECT_TRUE(matches("service-test-sewing"));
    EXPECT_EQ(window()->widgetNamed("threadMonitorEye")->presentationModel(), window()->parameterAdapter(90));
    UIF::CUIFCardDeck* breaks = deck("threadBreakDeck");
    ASSERT_NE(breaks->currentCard(), nullptr);
    UIF::CUIFWidget* first = breaks->currentCard()->widget();
    EXPECT_EQ(first, breaks->cards()[0]->widget());
    ticks(20);
    EXPECT_EQ(breaks->currentCard()->widget(), breaks->cards()[1]->widget());
    ticks(20);
    EXPECT_EQ(breaks->currentCard()->widget(), first);
    click(733, 438);
    EXPECT_EQ(shownCard("menuDeck"), window()->widgetNamed("adjustmentsMenu"));
}

// "6 Adjustments": two pages; the deck keeps its page between visits, and only page 0 asks for
// idle when it shows.
TEST_F(ServiceScreen, TheAdjustmentsMenuPagesAndKeepsItsPage) {
    ASSERT_TRUE(show(2, 1));
    click(650, 219);  // "6"
    ASSERT_EQ(shownCard("adjustmentsDeck"), window()->widgetNamed("adjustmentsPage0"));
    EXPECT_TRUE(
        testsupport::matchesReference(kServiceReferences, "service-adjustments", kit_.screen(), {0, 0, 799, 479}));
    const auto enabled = [&](const char* name) {
        return window()->widgetNamed(name)->presentationModel()->isEnabled();
    };
    EXPECT_FALSE(enabled("adjustmentsBack0"));
    EXPECT_TRUE(enabled("adjustmentsForward0"));
    click(470, 438);  // next page
    ASSERT_EQ(shownCard("adjustmentsDeck"), window()->widgetNamed("adjustmentsPage1"));
    EXPECT_TRUE(enabled("adjustmentsBack1"));
    EXPECT_FALSE(enabled("adjustmentsForward1"));
    testsupport::UiBusRecorder recorder{17};
    click(733, 438);  // ESC
    ASSERT_EQ(shownCard("menuDeck"), window()->widgetNamed("mainMenu"));
    const size_t idle = recorder.count(17);  // the main menu's
    click(650, 219);
    EXPECT_EQ(shownCard("adjustmentsDeck"), window()->widgetNamed("adjustmentsPage1"));
    EXPECT_EQ(recorder.count(17), idle);
    click(399, 117);  // "s"
    EXPECT_EQ(recorder.count(17), idle + 1);
    click(318, 438);  // previous page, then "a" opens the test sewing card
    ASSERT_EQ(shownCard("adjustmentsDeck"), window()->widgetNamed("adjustmentsPage0"));
    click(99, 117);
    EXPECT_EQ(shownCard("menuDeck"), window()->widgetNamed("testSewingMenu"));
}

TEST_F(ServiceScreen, TheDebugWelcomeTextShowsTheServiceScriptsButton) {
    welcome("DEBUG");
    ASSERT_TRUE(show(2, 1));
    EXPECT_TRUE(window()->widgetNamed("serviceScripts")->presentationModel()->isVisible());
    click(650, 416);
    EXPECT_EQ(shownCard("menuDeck"), window()->widgetNamed("serviceScriptsMenu"));
}

// A second build changes nothing; a release gives the tree up, and the next build starts anew.
TEST_F(ServiceScreen, ABuiltWindowBuildsOnceAndAReleasedOneAfreshFromItsFirstCards) {
    ASSERT_TRUE(show(2, 1));
    UICKelto2::CUIWinService* service = window();
    UIF::CUIFWidget* first = service->rootWidget();
    const int32_t before = children();
    UIF::CUIFPanel other(0, 0, 800, 480, 0, 0);
    onUi([&] {
        service->buildWidgets(&kit_.manager());
        service->buildWidgets(&other);
    });
    EXPECT_EQ(service->rootWidget(), first);
    EXPECT_EQ(children(), before);
    EXPECT_EQ(other.firstChild(), nullptr);
    click(650, 219);
    ASSERT_EQ(shownCard("menuDeck"), service->widgetNamed("adjustmentsMenu"));
    // Production test releases the service screens; service builds them again.
    ASSERT_TRUE(show(4, 0));
    EXPECT_EQ(service->rootWidget(), nullptr);
    EXPECT_EQ(service->widgetNamed("menuDeck"), nullptr);
    EXPECT_EQ(children(), before - 1);
    EXPECT_EQ(app_->serviceApp()->productionTestWindow()->rootWidget(), nullptr);
    EXPECT_EQ(app_->serviceApp()->subModeModel()->subMode(), 2);
    ASSERT_TRUE(show(2, 1));
    ASSERT_NE(service->rootWidget(), nullptr);
    EXPECT_NE(service->rootWidget(), first);
    EXPECT_EQ(shownCard("menuDeck"), service->widgetNamed("mainMenu"));
    EXPECT_TRUE(testsupport::matchesReference(kServiceReferences, "service-menu", kit_.screen(), {0, 0, 799, 479}));
    onUi([&] {
        service->releaseWidgets();
        service->releaseWidgets();
    });
    EXPECT_EQ(children(), before - 1);
}

// The windows of a sub-application that has not made its touch calibration yet.
TEST(ServiceWindows, TheCalibrationActionIsNoneUntilTheOwnerMadeIt) {
    UICKelto2::CUISubAppService app(nullptr);
    UICKelto2::CUIWinService service(&app);
    UICKelto2::CUIWinPTPAM productionTest(&app);
    EXPECT_EQ(service.calibrateTouchAction(), nullptr);
    EXPECT_EQ(productionTest.calibrateTouchAction(), nullptr);
    EXPECT_EQ(service.owner(), &app);
    service.releaseWidgets();  // nothing to release
    productionTest.buildWidgets(nullptr);
    EXPECT_EQ(productionTest.rootWidget(), nullptr);
}

}  // namespace uickelto2_tests
