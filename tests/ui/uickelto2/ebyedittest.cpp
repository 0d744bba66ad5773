// The embroidery screen's editing cards as the builder makes them from their rows: the edit
// tools with their tool pages, the colour screen with the thread chart and search, the file
// screen, the number search, the save and delete browsers and the check of the design's size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ebyscreenfixture.h"
#include "programfonts.h"
#include "shownnames.h"
#include "threedesigns.h"
#include "support/uikit.h"
#include "ui/uicutil/catalogfixture.h"
#include "uepexp/cuepexpmgr.h"
#include "uepi/csimplestitchiterator.h"
#include "uepi/iuepmgr.h"
#include "uiceby/cuiactionebyeditdesign.h"
#include "uiceby/cuicebycombineddesign.h"
#include "uiceby/cuicebymodelincrementknobactions.h"
#include "uiceby/cuicebythreadbrand.h"
#include "uicutil/cuimanualincrementencoder.h"
#include "uicutil/cuimodeltext.h"
#include "uif/cuifcarddeck.h"
#include "uif/cuiffader.h"
#include "uif/cuiflist.h"
#include "uif/cuifnumerictextpresentationmodel.h"
#include "uif/cuifvaluebutton.h"

namespace uickelto2_tests {

class EbyEdit : public EbyScreen {
protected:
    // The design engine, for the designs of the colour and file screens.
    void SetUp() override {
        UEPI::IUepMGR::setInstance(new UEPExp::CUepExpMGR());
        EbyScreen::SetUp();
    }
    void TearDown() override {
        if (design() != nullptr) onUi([&] { design()->removeAllDesigns(); });
        EbyScreen::TearDown();
        UEPI::IUepMGR::deleteInstance();
    }
    UICEby::CUICEbyCombinedDesign* design() { return app_->embroideryApp()->getCombinedDesign(); }
    UICEby::CUICEbyModelIncrementKnobActions* knobActions() {
        return app_->embroideryApp()->mainWindow()->getIncrementKnobActions();
    }
    float cardOf(const char* name) {
        UIF::CUIFValueModel* m = deck(name)->model();
        return m->value() - m->minimum();
    }
    // Three designs of one colour each.
    void addThreeColours() {
        onUi([&] { addThreeOneColourDesigns(*design()); });
    }
    // The edit screen with its edit tools open, once the dialog has slid in.
    void openEditTools() {
        showView(6);
        onUi([&] { named("editToolsButton")->performClickActions(); });
        onUi([&] { kit_.ticks(12); });
        ASSERT_EQ(shownCard("editDeck"), named("editToolsCard"));
    }
    // The label inside a dial.
    UIF::CUIFWidget* labelOf(const char* dial) { return dynamic_cast<UIF::CUIFWidget*>(named(dial)->firstChild()); }
};

// The edit screens drawn in the program's fonts, whose small type (the tools' names under their
// icons) takes the room the program gives it.
class EbyEditInProgramFonts : public EbyEdit {
private:
    ProgramFonts fonts_;
};

// Edit deck card 1 with its size deck, the dialog with the tool menu and the tool pages:
// kind, geometry, look, help id, value and status 0x8000 as the card tables give them.
TEST_F(EbyEdit, TheEditToolsAndTheirPagesHoldTheRowsOfTheirTables) {
    using W = UIF::CUIFWidget;
    expectRows({
        {"editToolsCard", W::kPanel, 0, 0, 800, 480, "aspect__RASTER", nullptr, true, 0},
        {"toolsViewSizeDeck", W::kCardDeck, 0, 0, 715, 480, "aspect_noFrame", nullptr, true, 0},
        {"toolsNormalView", W::kPanel, 0, 0, 715, 480, "aspect_PANELMAINMENUHOMEEMBROIDERYEDITSMALL", nullptr, true, 0},
        {"toolsNormalDesignView", W::kActionButton, 226, 19, 271, 442, "aspect_captionRgb0_0_0_4", nullptr, false, 0},
        {"toolsEnlargedDesignView", W::kActionButton, 161, 19, 336, 442, "aspect_captionRgb0_0_0_4", nullptr, false, 0},
        {"toolsEnlargedZoomOut", W::kValueButton, 0, 0, 65, 60, "aspect_BUTTONSAAMAGNIFICATIONEMBROIDERYZOOMOUT",
         nullptr, false, 0},
        {"toolsReturnButton", W::kActionButton, 0, 0, 65, 60, "aspect_BUTTONSAAMAGNIFICATIONEMBROIDERYZOOMOUT", "w4857",
         false, 0},
        {"toolsEnlargedStatusHolder", W::kPanel, -80, 0, 80, 480, "aspect_noFrame", nullptr, true, 0},
        {"editToolsDialog", W::kPanel, 500, 0, 300, 480, "aspect_PANELIDIALOGSMALL", nullptr, true, 0},
        {"toolDeck", W::kCardDeck, 120, 0, 180, 480, "aspect_noFrame", nullptr, true, 0},
        {"toolMenu", W::kPanel, 0, 0, 180, 480, "aspect_noFrame", nullptr, true, 0},
        {"toolGridSlider", W::kPanel, 0, 0, 146, 395, "aspect_noFrame", nullptr, true, 0},
        {"moveTool", W::kActionButton, 2, 5, 70, 65, "aspect_BUTTONIDIALOGSMALL_11", "w0147", false, 0},
        {"rotateTool", W::kActionButton, 72, 5, 70, 65, "aspect_BUTTONIDIALOGSMALL_12", "w0148", false, 0},
        {"rescaleTool", W::kActionButton, 2, 70, 70, 65, "aspect_BUTTONIDIALOGSMALL_13", "w0150", false, 0},
        {"proportionalTool", W::kActionButton, 72, 70, 70, 65, "aspect_BUTTONIDIALOGSMALL_14", "w0152", false, 0},
        {"toggle14Tool", W::kValueButton, 2, 135, 70, 65, "aspect_BUTTONIDIALOGSMALL_15", "w0149", false, 0},
        {"toggle15Tool", W::kValueButton, 72, 135, 70, 65, "aspect_BUTTONIDIALOGSMALL_16", "w0194", false, 0},
        {"stitchSettingsTool", W::kActionButton, 72, 200, 70, 65, "aspect_BUTTONIDIALOGSMALL_17", "w0154", false, 0},
        {"checkOutlineTool", W::kActionButton, 2, 265, 70, 65, "aspect_BUTTONIDIALOGSMALL_18", "w0138", false, 0},
        {"endlessFillTool", W::kActionButton, 72, 265, 70, 65, "aspect_BUTTONIDIALOGSMALL_19", "w4583", false, 0},
        {"cloneTool", W::kActionButton, 2, 330, 70, 65, "aspect_BUTTONIDIALOGSMALL_20", "w0359", false, 0},
        {"deleteTool", W::kActionButton, 72, 330, 70, 65, "aspect_BUTTONIDIALOGSMALL_21", "w0162", false, 0},
        {"letteringSlot", W::kPanel, 2, 200, 70, 65, "aspect_BUTTONIDIALOGSMALL_22", "w0174", true, 0},
        {"letteringGate", W::kPanel, 0, 0, 70, 65, "aspect_captionRgb0_0_0", nullptr, true, 0},
        {"letteringTool", W::kActionButton, 0, 0, 70, 65, "aspect_BUTTONIDIALOGSMALL_23", nullptr, false, 0},
        {"toolMenuClose", W::kActionButton, 114, 0, 66, 69, "aspect_BUTTONPANELCLOSE", nullptr, false, 0},
        {"movePage", W::kPanel, 0, 0, 180, 480, "aspect_noFrame", nullptr, true, 0},
        {"movePageBack", W::kActionButton, 9, 10, 60, 51, "aspect_BUTTONPANELBREADCRUMBFIRST_3", nullptr, false, 0},
        {"moveKnobKey", W::kActionButton, 29, 189, 88, 64, "aspect_BUTTONIDIALOGSMALL_24", "w4974", false, 0},
        {"moveX", W::kValueButton, 2, 5, 140, 70, "aspect_BUTTONIDIALOGVALUEEDITDIALNORMALTOP", "w0429", true, 0},
        {"moveY", W::kValueButton, 2, 75, 140, 70, "aspect_BUTTONIDIALOGVALUEEDITDIALNORMALBOTTOM", "w0429", true, 0},
        {"rotatePage", W::kPanel, 0, 0, 180, 480, "aspect_noFrame", nullptr, false, 0},
        {"rotateKnobKey", W::kActionButton, 27, 93, 88, 64, "aspect_textPlus90Degrees", "w4977", false, 0},
        {"rotateAngle", W::kValueButton, 2, 5, 140, 70, "aspect_BUTTONIDIALOGVALUEEDITDIALNORMALBOTH_2", "w0429", true,
         0},
        {"rescaleWidth", W::kValueButton, 2, 5, 140, 70, "aspect_BUTTONIDIALOGVALUEEDITDIALNORMALTOP", "w0429", true,
         0},
        {"rescaleHeight", W::kValueButton, 2, 75, 140, 70, "aspect_BUTTONIDIALOGVALUEEDITDIALNORMALBOTTOM", "w0429",
         true, 0},
        {"proportionalScale", W::kValueButton, 2, 5, 140, 70, "aspect_BUTTONIDIALOGVALUEEDITDIALNORMALBOTH_2", "w0429",
         true, 0},
        {"lettering22", W::kValueButton, 2, 5, 140, 70, "aspect_BUTTONIDIALOGVALUEEDITDIALNORMALTOP", "w4744", true, 0},
        {"lettering20", W::kValueButton, 2, 75, 140, 70, "aspect_BUTTONIDIALOGVALUEEDITDIALNORMALBOTTOM", "w4744", true,
         0},
        {"toolsStackList", W::kList, 0, 100, 110, 290, "aspect_noFrame", nullptr, true, 0},
        {"editViewButton", W::kActionButton, 430, 25, 70, 71, "aspect_BUTTONIDIALOGSAA_2", "w4860", false, 0},
    });
    EXPECT_EQ(deck("toolDeck")->cards().size(), 6u);
    EXPECT_EQ(deck("toolsViewSizeDeck")->model(), deck("editViewSizeDeck")->model());
    EXPECT_EQ(dynamic_cast<UIF::CUIFList*>(named("toolsStackList"))->itemCount(), 5);
    // The labels' texts without a design, the angle's with the degree sign of
    // the screen's character set; the lettering labels show their transformations directly.
    struct Label {
        const char* dial;
        const char* text;
    };
    for (const Label& l : {Label{"moveX", "X: 0"}, Label{"moveY", "Y: 0"}, Label{"rotateAngle", "0\xB0"}}) {
        auto* text = dynamic_cast<UIF::CUIFNumericTextPresentationModel*>(labelOf(l.dial)->presentationModel());
        ASSERT_NE(text, nullptr) << l.dial;
        EXPECT_STREQ(text->text(), l.text) << l.dial;
    }
    EXPECT_EQ(dynamic_cast<UIF::CUIFNumericTextPresentationModel*>(labelOf("lettering22")->presentationModel()),
              nullptr);
    // The lettering tool only shows through its gate for a lettering design.
    EXPECT_FALSE(named("letteringGate")->presentationModel()->isVisible());
}

// The dialog slides in when the edit tools show and registers its slide-out on the edit deck:
// the edit-view button changes the card only once the dialog has slid 96 pixels to the right.
// Every showing of the tool deck starts on the tool menu.
TEST_F(EbyEdit, TheDialogSlidesOutBeforeTheEditDeckChangesAndReopensOnTheToolMenu) {
    ASSERT_NO_FATAL_FAILURE(openEditTools());
    auto* editDeck = dynamic_cast<UIF::CUIFFader::CModel*>(deck("editDeck")->model());
    ASSERT_NE(editDeck, nullptr);
    EXPECT_NE(editDeck->exitFader(), nullptr);
    EXPECT_EQ(named("editToolsDialog")->realRect().left, 500);
    onUi([&] { named("rotateTool")->performClickActions(); });
    EXPECT_EQ(shownCard("toolDeck"), named("rotatePage"));
    onUi([&] { named("editViewButton")->performClickActions(); });
    onUi([&] { kit_.ticks(5); });
    EXPECT_EQ(shownCard("editDeck"), named("editToolsCard"));
    EXPECT_GT(named("editToolsDialog")->realRect().left, 500);
    onUi([&] { kit_.ticks(7); });
    EXPECT_EQ(shownCard("editDeck"), named("editView"));
    ASSERT_NO_FATAL_FAILURE(openEditTools());
    EXPECT_EQ(shownCard("toolDeck"), named("toolMenu"));
    // The tool menu's close button and a page's back button.
    onUi([&] { named("proportionalTool")->performClickActions(); });
    EXPECT_EQ(shownCard("toolDeck"), named("proportionalPage"));
    onUi([&] { named("proportionalPageBack")->performClickActions(); });
    EXPECT_EQ(shownCard("toolDeck"), named("toolMenu"));
    onUi([&] { named("toolMenuClose")->performClickActions(); });
    onUi([&] { kit_.ticks(12); });
    EXPECT_EQ(shownCard("editDeck"), named("editView"));
}

// Leaving the run mode while the edit tools dialog slides in: the tree goes with the slide and
// the fader registered on the edit deck's model, and the kit's timer runs on without them.
TEST_F(EbyEdit, LeavingDuringTheDialogsSlideStopsIt) {
    showView(6);
    onUi([&] { named("editToolsButton")->performClickActions(); });
    onUi([&] { kit_.ticks(3); });
    EXPECT_GT(named("editToolsDialog")->realRect().left, 500);
    ASSERT_TRUE(enter(0, 0));
    EXPECT_EQ(window()->rootWidget(), nullptr);
    onUi([&] { kit_.ticks(20); });
}

// Each tool page binds the knobs to its transformations while shown, and pages 1, 2 and 5 set
// the increment-knob actions model on show and back to -1 on hide; pages 3 and 4 leave it.
TEST_F(EbyEdit, TheToolPagesBindTheKnobsAndTheKnobActionsWhileShown) {
    ASSERT_NO_FATAL_FAILURE(openEditTools());
    struct Page {
        int32_t card;
        const char* name;
        float knobActions;  // while shown; -1 is left alone
        float units1, units2;
    };
    const auto idle1 = knob(1);
    const auto idle2 = knob(2);
    for (const Page& p :
         {Page{1, "movePage", 0, 100, 100}, Page{2, "rotatePage", 2, 60, 60}, Page{3, "rescalePage", -1, 20, 20},
          Page{4, "proportionalPage", -1, 20, 20}, Page{5, "letteringPage", 0, 100, 100}}) {
        onUi([&] { knobActions()->setValue(-1.0f); });
        onUi([&] { deck("toolDeck")->model()->setValue(deck("toolDeck")->model()->minimum() + p.card); });
        ASSERT_EQ(shownCard("toolDeck"), named(p.name));
        EXPECT_EQ(knobActions()->value(), p.knobActions) << p.name;
        EXPECT_EQ(knob(1), std::make_pair(idle1.first + 1, p.units1)) << p.name;
        EXPECT_EQ(knob(2), std::make_pair(idle2.first + 1, p.units2)) << p.name;
        onUi([&] { knobActions()->setValue(1.0f); });
        onUi([&] { deck("toolDeck")->model()->setValue(deck("toolDeck")->model()->minimum()); });
        EXPECT_EQ(knobActions()->value(), p.knobActions < 0 ? 1.0f : -1.0f) << p.name;
        EXPECT_EQ(knob(1).first, idle1.first) << p.name;
        EXPECT_EQ(knob(2).first, idle2.first) << p.name;
    }
    // The knob keys of pages 1 and 2.
    onUi([&] { named("moveKnobKey")->performClickActions(); });
    EXPECT_EQ(knobActions()->value(), 0.0f);
    onUi([&] { named("rotateKnobKey")->performClickActions(); });
    EXPECT_EQ(knobActions()->value(), 2.0f);
}

// Under the tool grid the name of the tool last touched, also after the page it opened; the
// dialog opens again without one.
TEST_F(EbyEditInProgramFonts, TheToolMenuNamesTheToolLastTouchedUntilTheDialogOpensAgain) {
    addThreeColours();
    ASSERT_NO_FATAL_FAILURE(openEditTools());
    EXPECT_EQ(deck("toolName")->currentCard(), nullptr);  // the empty card shows nothing
    const auto shownName = [&] {
        UIF::CUIFCardDeck::CCard* card = deck("toolName")->currentCard();
        return card != nullptr ? card->widget() : nullptr;
    };
    struct Tool {
        const char* name;
        int32_t card;
    };
    for (const Tool& t : {Tool{"toggle14Tool", 5}, Tool{"rotateTool", 2}, Tool{"proportionalTool", 4}}) {
        click(named(t.name));
        onUi([&] { deck("toolDeck")->model()->setValue(deck("toolDeck")->model()->minimum()); });
        onUi([&] { kit_.ticks(12); });  // the grid slides in again
        EXPECT_EQ(cardOf("toolName"), t.card) << t.name;
        ASSERT_NE(shownName(), nullptr) << t.name;
    }
    const std::string references = TQX_SOURCE_DIR "/tests/ui/uickelto2/ref";
    click(named("toggle15Tool"));
    onUi([&] { kit_.ticks(12); });
    EXPECT_TRUE(testsupport::matchesReference(references, "eby-tools-named", kit_.screen(), {0, 0, 799, 479}));
    onUi([&] { named("toolMenuClose")->performClickActions(); });
    onUi([&] { kit_.ticks(12); });
    ASSERT_NO_FATAL_FAILURE(openEditTools());
    EXPECT_EQ(shownName(), nullptr);
}

// The colour screen (card 26), its thread chart and search and the placeholder card 25.
TEST_F(EbyEdit, TheColourScreenAndItsDeckHoldTheRowsOfTheirTables) {
    using W = UIF::CUIFWidget;
    expectRows({
        {"colourPlaceholderCard", W::kPanel, 0, 0, 800, 480, "aspect_textSameAsStitchoutstopped", nullptr, false, 13},
        {"colourScreenCard", W::kPanel, 0, 0, 800, 480, "aspect__RASTER", nullptr, true, 30},
        {"colourDeck", W::kCardDeck, 280, 0, 436, 480, "aspect_noFrame", nullptr, true, 0},
        {"colourListCard", W::kPanel, 0, 0, 436, 480, "aspect_PANELMAINMENUHOMEEMBROIDERYCOLORSMALL", nullptr, true, 0},
        {"stopLayerList", W::kList, 0, 3, 406, 342, "aspect_noFrame", nullptr, true, 0},
        {"colourMapAll", W::kActionButton, 255, 15, 100, 40, "aspect_BUTTONPANELBRANDMAPPING", "w5175", false, 0},
        {"colourDrawing", W::kActionButton, 19, 14, 250, 381, "aspect_captionRgb0_0_0_4", nullptr, false, 5},
        {"colourMenu", W::kPanel, 716, 0, 84, 480, "aspect_ICONMAINMENUEMBROIDERY_6", nullptr, true, 0},
        {"colourFileButton", W::kActionButton, 5, 19, 79, 95, "aspect_noFrameNormalPressed", "w4971", false, 0},
        {"colourStrip", W::kPanel, 0, 392, 280, 88, "aspect_noFrame", nullptr, true, 0},
        {"stripStopType", W::kCardDeck, 107, 0, 60, 60, "aspect_noFrame", nullptr, true, 0},
        {"previousColour", W::kValueButton, 11, 0, 83, 88, "aspect_BUTTONPANELPAGINGBIGNEXT_2", "w5016", true, 0},
        {"nextColour", W::kValueButton, 198, 0, 83, 88, "aspect_BUTTONPANELPAGINGBIGPREV_2", "w5015", true, 0},
        {"chartCard", W::kPanel, 0, 0, 436, 480, "aspect_PANELMAINMENUHOMEEMBROIDERYCOLORALTERNATE", nullptr, true, 0},
        {"threadList", W::kList, 0, 56, 406, 276, "aspect_noFrame", nullptr, true, 0},
        {"previousChart", W::kValueButton, -8, 0, 85, 40, "aspect_BUTTONPANELPAGINGPREV_2", "w5031", false, 0},
        {"chartName", W::kActionButton, 70, 3, 267, 33, "aspect_captionRgb255_255_255_4", "w4724", false, 0},
        {"nextChart", W::kValueButton, 330, 0, 85, 40, "aspect_BUTTONPANELPAGINGNEXT_2", "w5032", false, 0},
        {"previousChartName", W::kPanel, 0, 40, 85, 16, "aspect_textPreviousChart", "w5031", false, 0},
        {"nextChartName", W::kPanel, 330, 40, 76, 16, "aspect_textNextChart", "w5032", false, 0},
        {"chartCrumb", W::kPanel, 0, 0, 60, 43, "aspect_BUTTONPANELBREADCRUMBFOLLOW_19", nullptr, false, 0},
        {"chartBack", W::kActionButton, 10, 0, 74, 61, "aspect_noFrameNormalPressed", nullptr, false, 0},
        {"chartSearch", W::kActionButton, 353, 4, 83, 65, "aspect_BUTTONPANELSEARCH", "w0119", false, 0},
        {"chartMapAll", W::kActionButton, 255, 15, 100, 40, "aspect_BUTTONPANELBRANDMAPPING", nullptr, false, 0},
        {"threadSearchCard", W::kPanel, 0, 0, 436, 480, "aspect_PANELMAINMENUHOMEEMBROIDERYCOLORSMALL_2", nullptr, true,
         0},
        {"threadKeypad", W::kPanel, 0, 0, 211, 302, "aspect_noFrame", nullptr, true, 0},
        {"threadDelete", W::kActionButton, 140, 0, 70, 60, "aspect_INPUTFIELDACTIONBARDELSMALL", "w4606", false, 0},
        {"threadKey1", W::kActionButton, 0, 61, 70, 60, "aspect_BUTTONPANELKEYBOARD1", nullptr, false, 0},
        {"threadKey0", W::kActionButton, 70, 241, 70, 60, "aspect_BUTTONPANELKEYBOARD0", nullptr, false, 0},
        {"threadField", W::kActionButton, 0, 0, 140, 60, "aspect_INPUTFIELDNUMBER", "w4651", false, 0},
        {"threadResultDeck", W::kCardDeck, 22, 392, 406, 66, "aspect_noFrame", nullptr, true, 0},
        {"threadResultList", W::kList, 0, 0, 406, 66, "aspect_noFrame", nullptr, true, 0},
        {"threadResult", W::kActionButton, 0, 0, 406, 66, "aspect_COLORSELECTORSELECTION", nullptr, true, 0},
    });
    EXPECT_EQ(dynamic_cast<UIF::CUIFList*>(named("stopLayerList"))->itemCount(), 5);
    EXPECT_EQ(dynamic_cast<UIF::CUIFList*>(named("threadList"))->itemCount(), 4);
    EXPECT_EQ(deck("colourDeck")->cards().size(), 3u);
    EXPECT_EQ(deck("stripStopType")->cards().size(), 12u);
    // The keys: the delete key repeats, the digits do not.
    EXPECT_EQ(dynamic_cast<UIF::CUIFClickable*>(named("threadDelete"))->repeatMode(), 1);
    EXPECT_EQ(dynamic_cast<UIF::CUIFClickable*>(named("threadKey5"))->repeatMode(), 0);
}

// Showing the colour screen starts on its colour list; the colour buttons stop at the first and
// the last colour, and step on a touch on their names too; a colour's switch selects that colour
// first, then opens the thread chart.
TEST_F(EbyEdit, TheColourScreenOpensOnItsListAndItsButtonsStopAtTheEnds) {
    addThreeColours();
    showView(30);
    ASSERT_EQ(shownCard("workDeck"), named("colourScreenCard"));
    EXPECT_EQ(cardOf("colourDeck"), 0);
    onUi([&] { named("chartSearch")->performClickActions(); });
    EXPECT_EQ(cardOf("colourDeck"), 2);
    showView(0);
    showView(30);
    EXPECT_EQ(cardOf("colourDeck"), 0);
    UIF::CUIFValueModel* colour = design()->getModelStopLayerSelector();
    ASSERT_EQ(colour->maximum(), 2);
    onUi([&] { colour->setValue(0); });
    for (int32_t i = 0; i < 4; ++i) click(named("nextColour"));
    EXPECT_EQ(colour->value(), 2);
    for (int32_t i = 0; i < 4; ++i) click(named("previousColour"));
    EXPECT_EQ(colour->value(), 0);
    // A touch on a key's name under its arrow steps as well.
    const peg::PegRectangle next = named("nextColour")->realRect();
    onUi([&] { kit_.click((next.left + next.right) / 2, next.bottom - 8); });
    EXPECT_EQ(colour->value(), 1);
    onUi([&] { colour->setValue(0); });
    EXPECT_EQ(dynamic_cast<UIF::CUIFClickable*>(named("nextColour"))->repeatMode(), 1);
    // The switch of the second row.
    auto* list = dynamic_cast<UIF::CUIFList*>(named("stopLayerList"));
    UIF::CUIFWidget* row = nullptr;
    for (peg::PegThing* t = list->firstChild(); t != nullptr; t = t->nextSibling())
        if (auto* w = dynamic_cast<UIF::CUIFWidget*>(t); w != nullptr && w->position().y == 66) row = w;
    ASSERT_NE(row, nullptr);
    UIF::CUIFWidget* switchButton = nullptr;
    for (peg::PegThing* t = row->firstChild(); t != nullptr; t = t->nextSibling())
        if (auto* w = dynamic_cast<UIF::CUIFWidget*>(t); w != nullptr && w->helpId() != nullptr) switchButton = w;
    ASSERT_NE(switchButton, nullptr);
    float selectedWhenChartOpens = -1;
    onUi([&] { switchButton->performClickActions(); });
    selectedWhenChartOpens = colour->value();
    EXPECT_EQ(selectedWhenChartOpens, 1);
    EXPECT_EQ(cardOf("colourDeck"), 1);
}

// The thread search's keypad types into the thread list's number, whose field empties on each
// show and hide; a number of eleven digits finds nothing and the result row stays hidden.
TEST_F(EbyEdit, TheThreadKeypadTypesTheNumberAndTooLongANumberFindsNothing) {
    showView(30);
    onUi([&] { deck("colourDeck")->model()->setValue(deck("colourDeck")->model()->minimum() + 2); });
    UICEby::CUICEbyThreadBrand::CThreadList* threads = app_->embroideryApp()->getThreadBrand()->getThreadList();
    UICUtil::CUIModelText* text = threads->getTextModel();
    EXPECT_EQ(named("threadField")->presentationModel(), text);
    for (const char* key : {"threadKey1", "threadKey2"}) onUi([&] { named(key)->performClickActions(); });
    EXPECT_STREQ(text->text(), "12");
    onUi([&] { named("threadDelete")->performClickActions(); });
    EXPECT_STREQ(text->text(), "1");
    onUi([&] { named("threadField")->performClickActions(); });
    EXPECT_STREQ(text->text() != nullptr ? text->text() : "", "");
    for (int32_t i = 0; i < 11; ++i) onUi([&] { named("threadKey9")->performClickActions(); });
    EXPECT_EQ(threads->value(), -1);
    EXPECT_EQ(deck("threadResultDeck")->model()->value(), 0);
    EXPECT_NE(shownIndex("threadResultDeck"), 1);
    // Leaving the card empties the field.
    onUi([&] { deck("colourDeck")->model()->setValue(deck("colourDeck")->model()->minimum() + 1); });
    EXPECT_STREQ(text->text() != nullptr ? text->text() : "", "");
}

// Card 7 finds a design by the number typed on its pad, card 9 saves into a folder, card 17
// deletes, card 27 handles the files and card 28 is a placeholder.
TEST_F(EbyEdit, TheFileCardsAndBrowsersHoldTheRowsOfTheirTables) {
    using W = UIF::CUIFWidget;
    expectRows({
        {"numberSearchCard", W::kPanel, 0, 0, 800, 480, "aspect_PANELMAINMENUHOMEEMBROIDERYFOLDERBIG", nullptr, true,
         1},
        {"numberSearchButton", W::kActionButton, 633, 4, 83, 65, "aspect_BUTTONPANELSEARCH_2", "w0119", false, 0},
        {"numberKeypad", W::kPanel, 0, 0, 211, 302, "aspect_noFrame", nullptr, true, 0},
        {"numberField", W::kActionButton, 0, 0, 140, 60, "aspect_INPUTFIELDNUMBER", "w4651", false, 0},
        {"numberDesignList", W::kList, 40, 85, 396, 267, "aspect_plain", "w4724", true, 0},
        {"numberFolderCrumb", W::kPanel, 0, 0, 60, 43, "aspect_BUTTONPANELBREADCRUMBFOLLOW_5", "w0116", false, 0},
        {"numberSources", W::kPanel, 454, 5, 130, 60, "aspect_noFrame", nullptr, true, 0},
        {"saveBrowserCard", W::kPanel, 0, 0, 800, 480, "aspect_PANELMAINMENUHOMEEMBROIDERYFOLDERBIG", nullptr, true, 2},
        {"saveDeeperCrumb", W::kPanel, 0, 0, 60, 43, "aspect_BUTTONPANELBREADCRUMBFOLLOW_7", "w0116", false, 0},
        {"saveMenu", W::kPanel, 716, 0, 84, 480, "aspect_ICONMAINMENUEMBROIDERY_3", nullptr, true, 0},
        {"saveMachineSource", W::kActionButton, 0, 0, 65, 60, "aspect_BUTTONPANELSOURCEMACHINE", "w0102", true, 0},
        {"saveFolderList", W::kList, 40, 85, 650, 267, "aspect_plain", "w4724", true, 0},
        {"saveTileFrame", W::kPanel, 0, 0, 130, 130, "aspect_captionRgb0_0_0_3", "w0408", true, 0},
        {"saveTile", W::kActionButton, 0, 0, 130, 130, "aspect_BUTTONPATTERNEMBROIDERYALTERNATE", "w4745", false, 1},
        {"saveConfirm", W::kActionButton, 560, 395, 130, 60, "aspect_BUTTONPANELCONFIRMATIONBIG", "w0315", false, 0},
        {"saveCancel", W::kActionButton, 430, 395, 130, 60, "aspect_BUTTONPANELCANCELATIONBIG", "w0266", false, 0},
        {"saveTouchLine", W::kPanel, 40, 405, 380, 40, "aspect_textTouchTheTileToStore", "w0408", false, 0},
        {"deleteBrowserCard", W::kPanel, 0, 0, 800, 480, "aspect_PANELMAINMENUHOMEEMBROIDERYFOLDERBIG", nullptr, true,
         5},
        {"deleteDesignList", W::kList, 40, 85, 664, 267, "aspect_plain", "w4724", true, 0},
        {"deleteFolderKindDeck", W::kCardDeck, 0, 0, 60, 43, "aspect_noFrame", nullptr, true, 0},
        {"deleteCrumbOtherFolder", W::kPanel, 0, 0, 60, 43, "aspect_BUTTONPANELBREADCRUMBFOLLOW_5", "w0116", false, 0},
        {"fileCard", W::kPanel, 0, 0, 800, 480, "aspect_PANELMAINMENUHOMEEMBROIDERYFOLDERSMALL", nullptr, true, 31},
        {"fileNew", W::kActionButton, 485, 35, 210, 70, "aspect_BUTTONPANELFILEHANDLING", "w0351", false, 1},
        {"fileSave", W::kActionButton, 485, 175, 210, 70, "aspect_BUTTONPANELFILEHANDLING_2", "w4972", false, 1},
        {"fileAdd", W::kActionButton, 485, 105, 210, 70, "aspect_BUTTONPANELFILEHANDLING_3", "w0356", false, 1},
        {"fileDelete", W::kActionButton, 485, 245, 210, 70, "aspect_BUTTONPANELFILEHANDLING_4", "w4973", false, 1},
        {"fileStartDeck", W::kCardDeck, 135, 15, 260, 448, "aspect_noFrame", nullptr, true, 0},
        {"fileStart", W::kActionButton, 25, 84, 210, 293, "aspect_plain_6", "w0351", false, 1},
        {"fileDesignDrawing", W::kPanel, 0, 0, 260, 448, "aspect_captionRgb0_0_0_4", nullptr, false, 0},
        {"deletePlaceholderCard", W::kPanel, 0, 0, 800, 480, "aspect_textWirdUeberEdeletedesignperson", nullptr, true,
         4},
    });
    EXPECT_EQ(dynamic_cast<UIF::CUIFList*>(named("numberDesignList"))->itemCount(), 6);
    EXPECT_EQ(dynamic_cast<UIF::CUIFList*>(named("deleteDesignList"))->itemCount(), 10);
    // The save tile's frame is the list's own child, not an item: it does not page.
    EXPECT_EQ(dynamic_cast<UIF::CUIFList*>(named("saveFolderList"))->itemCount(), 9);
    EXPECT_EQ(named("saveTileFrame")->parent(), named("saveFolderList"));
    // The delete tiles reach 10 pixels left of the list and overlap by 20, each with its mark.
    auto* tiles = named("deleteDesignList");
    std::vector<int32_t> xs;
    for (peg::PegThing* t = tiles->firstChild(); t != nullptr; t = t->nextSibling()) {
        auto* w = dynamic_cast<UIF::CUIFWidget*>(t);
        ASSERT_NE(w, nullptr);
        if (w->position().y == 0) xs.push_back(w->position().x);
        EXPECT_NE(w->firstChild(), nullptr);
    }
    std::sort(xs.begin(), xs.end());
    EXPECT_EQ(xs, (std::vector<int32_t>{-10, 120, 250, 380, 510}));
}

// The save tile and the confirm button run the save action of the sub-application; the file
// screen's buttons run the edit action first; save and add are disabled without a design.
TEST_F(EbyEdit, TheSaveButtonsShareTheSaveActionAndTheFileButtonsEditFirst) {
    UIF::IUIFActionCB* save = window()->getActionSaveDesign();
    ASSERT_NE(save, nullptr);
    for (const char* name : {"saveTile", "saveConfirm", "fileSave"}) {
        const auto& actions = named(name)->clickActions();
        ASSERT_FALSE(actions.empty()) << name;
        EXPECT_EQ(actions.back(), save) << name;
    }
    for (const char* name : {"fileNew", "fileSave", "fileAdd", "fileDelete", "fileStart"}) {
        const auto& actions = named(name)->clickActions();
        ASSERT_EQ(actions.size(), 2u) << name;
        EXPECT_EQ(actions.front(), static_cast<UIF::IUIFActionCB*>(window()->getActionEditDesign())) << name;
    }
    showView(31);
    ASSERT_EQ(shownCard("workDeck"), named("fileCard"));
    EXPECT_EQ(shownIndex("fileStartDeck"), 0);
    EXPECT_FALSE(named("fileSave")->isEnabled());
    EXPECT_FALSE(named("fileAdd")->isEnabled());
    EXPECT_TRUE(named("fileSave")->isVisible());
    addThreeColours();
    EXPECT_TRUE(named("fileSave")->isEnabled());
    EXPECT_TRUE(named("fileAdd")->isEnabled());
}

// The number search types the design number; every show and hide empties it; eleven digits
// select nothing.
TEST_F(EbyEdit, TheNumberPadTypesTheDesignNumberAndEmptiesOnShowAndHide) {
    UICUtil::CUIModelText* text = window()->getDesignNumberTextModel();
    ASSERT_NE(text, nullptr);
    onUi([&] { text->setText("7"); });
    showView(1);
    ASSERT_EQ(shownCard("workDeck"), named("numberSearchCard"));
    EXPECT_STREQ(text->text() != nullptr ? text->text() : "", "");
    EXPECT_EQ(named("numberField")->presentationModel(), text);
    for (const char* key : {"numberKey1", "numberKey2"}) onUi([&] { named(key)->performClickActions(); });
    EXPECT_STREQ(text->text(), "12");
    EXPECT_EQ(dynamic_cast<UIF::CUIFClickable*>(named("numberDelete"))->repeatMode(), 1);
    // The card names what it asks for with the heading of its search tile's help page.
    const std::string name = helpHeading("w0119");
    ASSERT_FALSE(name.empty());
    std::vector<std::string> texts;
    onUi([&] { collectShownTexts(window()->rootWidget(), texts); });
    EXPECT_EQ(std::count(texts.begin(), texts.end(), name), 1);
    showView(0);
    EXPECT_STREQ(text->text() != nullptr ? text->text() : "", "");
}

// Card 29: its design stack rows at their uneven places, the knob actions model at 0 while the
// check panel shows, the dials on the knobs, and every way out edits the design first.
TEST_F(EbyEdit, TheCheckSizeCardHoldsItsRowsAndEditsOnEveryWayOut) {
    using W = UIF::CUIFWidget;
    expectRows({
        {"checkSizeCard", W::kPanel, 0, 0, 800, 480, "aspect__RASTER", nullptr, true, 12},
        {"checkStatusHolder", W::kPanel, 0, 0, 80, 480, "aspect_noFrame", nullptr, true, 0},
        {"checkOutlineView", W::kActionButton, 226, 19, 271, 442, "aspect_captionRgb0_0_0_4", nullptr, false, 0},
        {"checkDialog", W::kPanel, 500, 0, 300, 480, "aspect_PANELIDIALOGSMALL", nullptr, true, 0},
        {"checkSizePanel", W::kPanel, 120, 0, 180, 480, "aspect_noFrame", nullptr, true, 0},
        {"checkBreadcrumb", W::kActionButton, 9, 10, 60, 51, "aspect_BUTTONPANELBREADCRUMBFIRST_3", nullptr, false, 0},
        {"checkCentre", W::kActionButton, 2, 135, 70, 65, "aspect_BUTTONIDIALOGSMALL_24", "w4974", false, 0},
        {"checkX", W::kValueButton, 2, 200, 140, 70, "aspect_BUTTONIDIALOGVALUEEDITDIALNORMALTOP", "w0429", true, 0},
        {"checkY", W::kValueButton, 2, 265, 140, 70, "aspect_BUTTONIDIALOGVALUEEDITDIALNORMALBOTTOM", "w0429", true, 0},
        {"checkTopLeft", W::kActionButton, 2, 5, 70, 65, "aspect_BUTTONIDIALOGSMALL_25", nullptr, false, 0},
        {"checkBottomRight", W::kActionButton, 72, 70, 70, 65, "aspect_BUTTONIDIALOGSMALL_28", nullptr, false, 0},
        {"checkClose", W::kActionButton, 114, 0, 66, 69, "aspect_BUTTONPANELCLOSE", nullptr, false, 0},
        {"checkStackList", W::kList, 0, 100, 110, 290, "aspect_noFrame", nullptr, true, 0},
        {"checkEditTools", W::kActionButton, 430, 25, 70, 71, "aspect_BUTTONIDIALOGSAA_2", "w4861", false, 0},
    });
    std::vector<int32_t> ys;
    for (peg::PegThing* t = named("checkStackList")->firstChild(); t != nullptr; t = t->nextSibling())
        ys.push_back(dynamic_cast<UIF::CUIFWidget*>(t)->position().y);
    std::sort(ys.begin(), ys.end());
    EXPECT_EQ(ys, (std::vector<int32_t>{0, 52, 104, 158, 210}));
    const auto idle1 = knob(1);
    onUi([&] { knobActions()->setValue(-1.0f); });
    showView(12);
    ASSERT_EQ(shownCard("workDeck"), named("checkSizeCard"));
    EXPECT_EQ(knobActions()->value(), 0.0f);
    EXPECT_EQ(knob(1), std::make_pair(idle1.first + 1, 100.0f));
    for (const char* way : {"checkClose", "checkBreadcrumb", "checkEditTools"}) {
        const auto& actions = named(way)->clickActions();
        ASSERT_EQ(actions.size(), 2u) << way;
        EXPECT_EQ(actions.front(), static_cast<UIF::IUIFActionCB*>(window()->getActionEditDesign())) << way;
    }
    showView(0);
    EXPECT_EQ(knobActions()->value(), -1.0f);
    EXPECT_EQ(knob(1).first, idle1.first);
}

// The editing screens as reviewed: the file screen without a design; then with a three-colour
// design the number search with "12" typed, the endless embroidery card with its starting markers, the file screen, the
// design's colours and the thread chart.
TEST_F(EbyEdit, TheEditingScreensLookAsReviewed) {
    const std::string references = TQX_SOURCE_DIR "/tests/ui/uickelto2/ref";
    const auto matches = [&](const std::string& name) {
        onUi([&] { kit_.ticks(12); });
        EXPECT_TRUE(testsupport::matchesReference(references, name, kit_.screen(), {0, 0, 799, 479})) << name;
    };
    showView(31);
    matches("eby-files");
    addThreeColours();
    showView(1);
    for (const char* key : {"numberKey1", "numberKey2"}) onUi([&] { named(key)->performClickActions(); });
    matches("eby-number-search");
    showView(27);
    matches("eby-endless");
    showView(31);
    matches("eby-files-design");
    showView(30);
    matches("eby-colours");
    onUi([&] { deck("colourDeck")->model()->setValue(deck("colourDeck")->model()->minimum() + 1); });
    matches("eby-thread-chart");
}

// With a three-colour design, the edit tools on the tool menu and on the rotate page.
TEST_F(EbyEditInProgramFonts, TheEditToolsLookAsReviewed) {
    addThreeColours();
    ASSERT_NO_FATAL_FAILURE(openEditTools());
    const auto matches = [&](const char* name) {
        onUi([&] { kit_.ticks(12); });
        EXPECT_TRUE(testsupport::matchesReference(TQX_SOURCE_DIR "/tests/ui/uickelto2/ref", name, kit_.screen(),
                                                  {0, 0, 799, 479}))
            << name;
    };
    matches("eby-tools");
    onUi([&] { named("rotateTool")->performClickActions(); });
    matches("eby-tools-rotate");
}

// The endless card's fit key carries its name inside it: a touch on the name is the key's touch.
TEST_F(EbyEdit, ATouchOnTheFitKeysNameFitsTheDesignToTheHoop) {
    addThreeColours();
    showView(27);
    ASSERT_EQ(shownCard("workDeck"), named("endlessSettingsCard"));
    auto* fit = dynamic_cast<UIF::CUIFValueModel*>(named("endlessFitToHoop")->presentationModel());
    ASSERT_NE(fit, nullptr);
    ASSERT_TRUE(named("endlessFitToHoop")->isEnabled());
    const float before = fit->value();
    const peg::PegRectangle name = named("endlessFitName")->realRect();
    onUi([&] { kit_.click((name.left + name.right) / 2, (name.top + name.bottom) / 2); });
    EXPECT_NE(fit->value(), before);
}

// The edit screens with the machine's design memory "MyDesign" on a device a quarter free, as the
// program has it.
class EbyEditOnTheDesignMemory : public EbyEdit {
protected:
    void SetUp() override {
        devices_ = uicutil_tests::catalogtest::installManager();
        devices_->add(UICEby::CUICEbyControl::kMyDesign);
        EbyEdit::SetUp();
    }
    void TearDown() override {
        EbyEdit::TearDown();
        uicutil_tests::catalogtest::removeManager();
    }
    uicutil_tests::catalogtest::FakeManager* devices_ = nullptr;
};

// The save browser on the design memory, as the save opens it: the design to store and the
// memory's free space beside the store it offers.
TEST_F(EbyEditOnTheDesignMemory, TheSaveBrowserShowsTheDesignMemorysFreeSpace) {
    addThreeColours();
    UICUtil::CUIStorageDeviceCatalog* catalog = app_->embroideryApp()->getStorageDeviceCatalog();
    onUi([&] {
        catalog->openDevice(UICEby::CUICEbyControl::kMyDesign, UICUtil::CUIStorageDeviceCatalog::ParameterPtr(), false);
    });
    showView(2);
    onUi([&] { kit_.ticks(12); });
    ASSERT_NE(catalog->deviceName(), nullptr);
    EXPECT_STREQ(catalog->deviceName(), UICEby::CUICEbyControl::kMyDesign);
    EXPECT_TRUE(testsupport::matchesReference(TQX_SOURCE_DIR "/tests/ui/uickelto2/ref", "eby-save", kit_.screen(),
                                              {0, 0, 799, 479}));
}

// The browsers over the machine's designs, with a folder of motifs, and a USB stick.
class EbyEditOnTheSources : public EbyEdit {
protected:
    void SetUp() override {
        devices_ = uicutil_tests::catalogtest::installManager();
        devices_->add(UICEby::CUICEbyControl::kUserDesigns)->medium->folder("Motifs")->entry("Star");
        devices_->add(UICEby::CUICEbyControl::kPcCard);
        EbyEdit::SetUp();
    }
    void TearDown() override {
        EbyEdit::TearDown();
        uicutil_tests::catalogtest::removeManager();
    }
    UICUtil::CUIStorageDeviceCatalog* catalog() { return app_->embroideryApp()->getStorageDeviceCatalog(); }
    uicutil_tests::catalogtest::FakeManager* devices_ = nullptr;
};

// Every tool key and every source key is named along its foot with its help page's heading (the
// word the line under the tool grid shows for a tool once touched), and the number search's folder
// crumb under it, beside the names of the crumbs before it, while it shows: a folder is open. The
// crumb's page serves every crumb; it names this one in its text.
TEST_F(EbyEditOnTheSources, EachToolAndSourceKeyIsNamedByItsHelpPage) {
    addThreeColours();
    onUi([&] {
        catalog()->openDevice(UICEby::CUICEbyControl::kUserDesigns, UICUtil::CUIStorageDeviceCatalog::ParameterPtr(),
                              false);
    });
    // At the device's top the folder crumb and its name are hidden alike.
    showView(1);
    EXPECT_FALSE(named("numberFolderCrumb")->isVisible());
    EXPECT_FALSE(named("numberFolderName")->isVisible());
    onUi([&] { catalog()->setValue(0); });
    ASSERT_STREQ(catalog()->currentFolder()->getName().c_str(), "Motifs");
    constexpr int32_t kEditTools = -1;
    // The view that shows them, each key, the widget that names it (nullptr: the key itself) and
    // its name (nullptr: its page's heading).
    struct Named {
        int32_t view;
        const char* key;
        const char* name;
        const char* word;
    };
    const Named cases[] = {
        {kEditTools, "moveTool", nullptr, nullptr},
        {kEditTools, "rotateTool", nullptr, nullptr},
        {kEditTools, "rescaleTool", nullptr, nullptr},
        {kEditTools, "proportionalTool", nullptr, nullptr},
        {kEditTools, "toggle14Tool", nullptr, nullptr},
        {kEditTools, "toggle15Tool", nullptr, nullptr},
        {kEditTools, "stitchSettingsTool", nullptr, nullptr},
        {kEditTools, "checkOutlineTool", nullptr, nullptr},
        {kEditTools, "endlessFillTool", nullptr, nullptr},
        {kEditTools, "cloneTool", nullptr, nullptr},
        {kEditTools, "deleteTool", nullptr, nullptr},
        {0, "machineSource", nullptr, nullptr},
        {0, "usbSource", nullptr, nullptr},
        {1, "numberMachineSource", nullptr, nullptr},
        {1, "numberUsbSource", nullptr, nullptr},
        {1, "numberFolderCrumb", "numberFolderName", "Folder"},
        {2, "saveMachineSource", nullptr, nullptr},
        {2, "saveUsbSource", nullptr, nullptr},
        {5, "deleteMachineSource", nullptr, nullptr},
        {5, "deleteUsbSource", nullptr, nullptr},
    };
    for (const Named& c : cases) {
        if (c.view == kEditTools) {
            ASSERT_NO_FATAL_FAILURE(openEditTools());
        } else {
            showView(c.view);
            onUi([&] { kit_.ticks(12); });
        }
        ASSERT_TRUE(named(c.key)->isVisible()) << c.key;
        std::vector<std::string> texts;
        onUi([&] { collectShownTexts(named(c.name != nullptr ? c.name : c.key), texts); });
        const std::string page = named(c.key)->helpId();
        EXPECT_EQ(texts, std::vector<std::string>{c.word != nullptr ? c.word : helpHeading(page)}) << c.key;
        if (c.word != nullptr) {
            EXPECT_TRUE(helpPageSays(page, std::string("named ") + c.word)) << c.key;
        }
    }
}

// A touch on a source key's name is its key's: it opens that source.
TEST_F(EbyEditOnTheSources, ATouchOnASourceKeysNameOpensItsSource) {
    showView(0);
    onUi([&] { kit_.ticks(12); });
    for (const auto& [key, device] : {std::pair{"usbSource", UICEby::CUICEbyControl::kPcCard},
                                      std::pair{"machineSource", UICEby::CUICEbyControl::kUserDesigns}}) {
        const peg::PegRectangle r = named(key)->realRect();
        onUi([&] { kit_.click((r.left + r.right) / 2, r.bottom - 6); });  // on the name's line
        ASSERT_NE(catalog()->deviceName(), nullptr) << key;
        EXPECT_STREQ(catalog()->deviceName(), device) << key;
    }
}

// The number search over two folders whose numbers are not the tiles' places: "Motifs" lists three
// folders before its designs, numbered 1 to 3 as the device numbers every node it lists; "MyDesign"
// lists its designs the highest number first. Each listed node carries the number the device gave
// it.
class EbyEditOnNumberedFolders : public EbyEdit {
protected:
    void SetUp() override {
        using uicutil_tests::catalogtest::longParam;
        devices_ = uicutil_tests::catalogtest::installManager();
        uicutil_tests::catalogtest::Medium& root = *devices_->add(UICEby::CUICEbyControl::kUserDesigns)->medium;
        std::shared_ptr<uicutil_tests::catalogtest::Medium> motifs = root.folder("Motifs");
        std::shared_ptr<uicutil_tests::catalogtest::Medium> mine = root.folder("MyDesign");
        for (const char* folder : {"Borders", "Flowers", "Letters"}) motifs->folder(folder);
        int32_t number = 4;  // after the folders'
        for (const char* design : {"Star", "Leaf", "Knot", "Frame", "Wave", "Heart", "Bird", "Moon", "Sun"})
            motifs->entry(design, {longParam(UICEby::CUICEbyControl::kNodeIndexProperty, number++)});
        for (int32_t n = 1; n <= 8; ++n)
            mine->entry("Design" + std::to_string(n), {longParam(UICEby::CUICEbyControl::kNodeIndexProperty, n)});
        EbyEdit::SetUp();
    }
    void TearDown() override {
        EbyEdit::TearDown();
        uicutil_tests::catalogtest::removeManager();
    }
    UICUtil::CUIStorageDeviceCatalog* catalog() { return app_->embroideryApp()->getStorageDeviceCatalog(); }
    UIF::CUIFList* designList() { return dynamic_cast<UIF::CUIFList*>(named("numberDesignList")); }
    // The number a tile shows in its look now: its model's label in the look's text slot.
    static std::string numberOn(UIF::CUIFWidget* tile) {
        UIF::CUIFPresentationModel* model = tile->presentationModel();
        UIF::CUIFVisualAspect* look = tile->currentAspect();
        UIF::CUIFTextDescriptor* slot = look != nullptr ? look->textIfAny() : nullptr;
        if (model == nullptr || !model->isVisible() || slot == nullptr || !slot->color().isSet()) return "";
        UIF::IUIFTextProvider* label = model->labelText();
        if (label == nullptr) return "";
        label->retain();
        const std::string shown = label->text() != nullptr ? label->text() : "";
        label->release();
        return shown;
    }
    // The list's tiles along their rows.
    std::vector<UIF::CUIFWidget*> tiles() {
        std::vector<UIF::CUIFWidget*> out;
        for (peg::PegThing* t = designList()->firstChild(); t != nullptr; t = t->nextSibling())
            out.push_back(dynamic_cast<UIF::CUIFWidget*>(t));
        std::sort(out.begin(), out.end(), [](UIF::CUIFWidget* a, UIF::CUIFWidget* b) {
            return std::pair(a->position().y, a->position().x) < std::pair(b->position().y, b->position().x);
        });
        return out;
    }
    uicutil_tests::catalogtest::FakeManager* devices_ = nullptr;
};

// On each page of the number search's tiles every design tile shows a number (a folder's none),
// and that number typed on the pad chooses that very tile: the list turns to its page and draws
// it chosen, with its number still on it.
TEST_F(EbyEditOnNumberedFolders, ATypedNumberChoosesTheTileThatShowsIt) {
    struct Folder {
        int32_t node;  // its place at the device's top
        const char* name;
        std::vector<std::vector<std::string>> pages;  // the numbers the tiles show, page by page
    };
    const Folder folders[] = {
        {0, "Motifs", {{"4", "5", "6"}, {"7", "8", "9", "10", "11", "12"}}},
        {1, "MyDesign", {{"8", "7", "6", "5", "4", "3"}, {"2", "1"}}},
    };
    UICUtil::CUIModelText* text = window()->getDesignNumberTextModel();
    for (const Folder& f : folders) {
        onUi([&] {
            catalog()->openDevice(UICEby::CUICEbyControl::kUserDesigns,
                                  UICUtil::CUIStorageDeviceCatalog::ParameterPtr(), false);
        });
        onUi([&] { catalog()->setValue(static_cast<float>(f.node)); });
        ASSERT_STREQ(catalog()->currentFolder()->getName().c_str(), f.name);
        showView(1);
        onUi([&] { kit_.ticks(12); });
        std::vector<std::vector<std::string>> pages;
        for (size_t page = 0; page < f.pages.size(); ++page) {
            if (page > 0) onUi([&] { designList()->scrollForward(); });
            std::vector<std::string> shown;
            for (UIF::CUIFWidget* tile : tiles())
                if (const std::string n = numberOn(tile); !n.empty()) shown.push_back(n);
            pages.push_back(shown);
        }
        EXPECT_EQ(pages, f.pages) << f.name;
        onUi([&] { designList()->scrollBack(); });
        for (const auto& page : f.pages) {
            for (const std::string& number : page) {
                onUi([&] { named("numberField")->performClickActions(); });
                for (const char digit : number)
                    onUi([&] { named(std::string("numberKey") + digit)->performClickActions(); });
                ASSERT_STREQ(text->text(), number.c_str());
                std::vector<std::string> chosen;
                for (UIF::CUIFWidget* tile : tiles())
                    if (tile->presentationModel() != nullptr && tile->presentationModel()->isActive())
                        chosen.push_back(numberOn(tile));
                EXPECT_EQ(chosen, std::vector<std::string>{number}) << f.name << ", typed " << number;
            }
        }
        showView(0);
    }
}

}  // namespace uickelto2_tests
