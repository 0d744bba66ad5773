// The embroidery screen's stitch-out cards as the builder makes them from their rows: the
// progress, message and waiting cards, the alerts and recalculation, the sequence control, the
// stitch-out screen with its move card and the change of stitch type.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ccvi/cmsgccvconditionitemviolated.h"
#include "ccvi/ccviregistration.h"
#include "ebyi/cmsgebymovetodefinedposition.h"
#include "ebyi/ebyiregistration.h"
#include "ebyscreenfixture.h"
#include "support/threadrunner.h"
#include "uiceby/cuicebycontrolmodels.h"

namespace uickelto2_tests {

namespace {

// What the module and the condition checks are asked for.
class StitchOutRequests : public EBYI::CMsgEBYMoveToDefinedPosition::CMsgEBYMoveToDefinedPositionReceiver,
                          public CCVI::CMsgCCVConditionItemViolated::CMsgCCVConditionItemViolatedReceiver {
public:
    void onMsgEBYMoveToDefinedPosition(const EBYI::CMsgEBYMoveToDefinedPosition& message) override {
        positions.add(message.getPositionId());
    }
    void onMsgCCVConditionItemViolated(const CCVI::CMsgCCVConditionItemViolated& message) override {
        violations.add(message.getConditionItem());
    }
    msgitest::Log<int32_t> positions;
    msgitest::Log<int32_t> violations;
};

}  // namespace

class EbyStitchOut : public EbyScreen {
protected:
    // The messages the cards send by class name.
    static void SetUpTestSuite() {
        EBYI::registerCreators();
        CCVI::registerCreators();
    }
    void TearDown() override {
        onUi([this] { requests_.reset(); });
        EbyScreen::TearDown();
    }
    UIF::CUIFPresentationModel* modelOf(const char* name) {
        UIF::CUIFWidget* w = named(name);
        return w != nullptr ? w->presentationModel() : nullptr;
    }
    StitchOutRequests& requests() {
        if (!requests_) onUi([this] { requests_ = std::make_unique<StitchOutRequests>(); });
        return *requests_;
    }

    std::unique_ptr<StitchOutRequests> requests_;
};

// Cards 1 to 6 and 8: their rows, and each shown for the view of its value.
TEST_F(EbyStitchOut, TheProgressAndMessageCardsHoldTheirRowsAndShowForTheirViews) {
    using W = UIF::CUIFWidget;
    expectRows({
        {"progressCard", W::kPanel, 0, 0, 800, 480, "aspect_PANELMAINMENUHOMEEMBROIDERYSTITCHOUTBIG", nullptr, true, 8},
        {"progressDesignView", W::kPanel, 96, 71, 608, 308, "aspect_captionRgb0_0_0", nullptr, false, 0},
        {"progressEnduranceTest", W::kValueButton, 547, 71, 158, 64, "aspect_textEnduranceTest", "w4657", false, 0},
        {"progressMenu", W::kPanel, 716, 0, 84, 480, "aspect_ICONMAINMENUEMBROIDERY_2", nullptr, true, 0},
        {"progressDraftMode", W::kValueButton, 570, 395, 70, 65, "aspect_BUTTONIDIALOGSMALL", "w4780", false, 0},
        {"progressTotalBar", W::kBarGraph, 9, 9, 321, 24, "aspect_PROGRESSBARSTITCHOUTBIG", nullptr, false, 0},
        {"progressLayerBar", W::kBarGraph, 9, 9, 321, 24, "aspect_PROGRESSBARSTITCHOUTBIG", nullptr, false, 0},
        {"progressTotalTime", W::kPanel, 95, 395, 130, 30, "aspect_ICONINFOTIME", nullptr, false, 0},
        {"progressLayerTime", W::kPanel, 95, 425, 130, 30, "aspect_ICONINFOTIMECOLOR", nullptr, false, 0},
        {"progressStatusHolder", W::kPanel, 0, 0, 80, 480, "aspect_noFrame", nullptr, true, 0},
        {"progressStatusCover", W::kPanel, 4, 75, 72, 326, "aspect_plain_3", nullptr, false, 0},
        {"progressMonochrome", W::kValueButton, 640, 395, 70, 65, "aspect_BUTTONIDIALOGSMALL_2", "w0142", false, 0},
        {"noModuleCard", W::kPanel, 0, 0, 800, 480, "aspect_noFrame", nullptr, true, 9},
        {"noModuleHeadline", W::kPanel, 40, 90, 728, 81, "aspect_textNoModuleOrHoopAttached", nullptr, false, 0},
        {"noModuleInstruction", W::kPanel, 8, 185, 783, 81, "aspect_textPleaseAttachModuleAndHoopAnd", nullptr, false,
         0},
        {"waitingCard", W::kPanel, 0, 0, 800, 480, "aspect_noFrame", nullptr, true, 10},
        {"waitingDeck", W::kCardDeck, 180, 11, 445, 459, "aspect_noFrame", nullptr, true, 0},
        {"readyCard", W::kPanel, 0, 0, 800, 480, "aspect_textReadyToStartPressStartButton", nullptr, false, 11},
        {"movePositionCard", W::kPanel, 0, 0, 800, 480, "aspect_PANELPOPUP", nullptr, true, 14},
        {"movePositionClose", W::kActionButton, 663, 50, 66, 69, "aspect_BUTTONPANELCLOSE", nullptr, false, 0},
        {"movePositionConfirm", W::kActionButton, 570, 340, 130, 60, "aspect_BUTTONPANELCONFIRMATIONBIG", "w0315",
         false, 0},
        {"moveToPosition", W::kActionButton, 102, 341, 70, 65, "aspect_BUTTONIDIALOGSMALL_3", "w0135", false, 0},
        {"twoViewsCard", W::kPanel, 0, 0, 800, 480, "aspect_PANELMAINMENUHOMEEMBROIDERYSTITCHOUTALTERNATE02", nullptr,
         true, 15},
        {"twoViewsLeft", W::kPanel, 136, 75, 208, 310, "aspect_captionRgb0_0_0", nullptr, false, 0},
        {"twoViewsRight", W::kPanel, 454, 75, 208, 310, "aspect_captionRgb0_0_0_2", nullptr, false, 5},
        {"twoViewsBack", W::kActionButton, 315, 390, 70, 65, "aspect_BUTTONIDIALOGSMALL_4", "w0266", false, 0},
        {"endlessFill", W::kActionButton, 635, 390, 70, 65, "aspect_BUTTONIDIALOGSMALL_5", "w4583", false, 0},
        {"placeholderCard", W::kPanel, 0, 0, 800, 480, "aspect_textDepricatedNotUsedAnymore", nullptr, false, 19},
    });
    // The two bars over the control's remaining stitches, the switches over their parameters.
    UICEby::CUICEbyControl* control = app_->embroideryApp()->getControl();
    EXPECT_EQ(modelOf("progressTotalBar"), control->getTotalRemainingStitchesModel());
    EXPECT_EQ(modelOf("progressLayerBar"), control->getLayerRemainingStitchesModel());
    // The buttons keep style 0 but for the clickable's own flag where the table keeps it.
    EXPECT_EQ(named("movePositionClose")->style(), 0);
    EXPECT_EQ(named("movePositionConfirm")->style(), 0);
    EXPECT_NE(named("moveToPosition")->style() & 0x0008, 0);
    // The right view differs from the left by its style word, style name and value only.
    EXPECT_EQ(named("twoViewsLeft")->style(), 0x1E00);
    EXPECT_EQ(named("twoViewsRight")->style(), 0x9200);
    EXPECT_STREQ(named("twoViewsRight")->styleName(), "self");
    EXPECT_EQ(modelOf("twoViewsLeft"), modelOf("twoViewsRight"));
    // The cards without status 0x8000 have no children.
    for (const char* leaf : {"readyCard", "placeholderCard"}) EXPECT_EQ(named(leaf)->firstChild(), nullptr) << leaf;
    struct View {
        int32_t view;
        const char* card;
    };
    for (const View& v :
         {View{8, "progressCard"}, View{9, "noModuleCard"}, View{10, "waitingCard"}, View{11, "readyCard"},
          View{14, "movePositionCard"}, View{15, "twoViewsCard"}, View{19, "placeholderCard"}}) {
        showView(v.view);
        EXPECT_EQ(shownCard("workDeck"), named(v.card)) << v.view;
    }
}

// The waiting animation steps every 60 ticks through its three pictures, wraps, and starts
// again at its first picture each time its card is shown.
TEST_F(EbyStitchOut, TheWaitingAnimationStepsEvery60TicksAndRestartsWhenShown) {
    showView(10);
    ASSERT_EQ(shownCard("workDeck"), named("waitingCard"));
    EXPECT_EQ(shownIndex("waitingDeck"), 0);
    for (int32_t picture : {1, 2, 0, 1}) {
        onUi([&] { kit_.ticks(59); });
        EXPECT_NE(shownIndex("waitingDeck"), picture);
        onUi([&] { kit_.ticks(1); });
        EXPECT_EQ(shownIndex("waitingDeck"), picture);
    }
    showView(9);
    showView(10);
    EXPECT_EQ(shownIndex("waitingDeck"), 0);
    // Each picture is found by its kit id 1.
    for (size_t i = 0; i < deck("waitingDeck")->cards().size(); ++i) {
        auto* picture = dynamic_cast<UIF::CUIFWidget*>(deck("waitingDeck")->cards()[i]->widget()->firstChild());
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->id(), 1) << i;
    }
}

// The move-to-position button asks the module for position 0 on every click.
TEST_F(EbyStitchOut, TheMoveToPositionButtonSendsPosition0OnEveryClick) {
    StitchOutRequests& log = requests();
    showView(14);
    ASSERT_EQ(shownCard("workDeck"), named("movePositionCard"));
    onUi([&] { named("moveToPosition")->performClickActions(); });
    click(named("moveToPosition"));
    EXPECT_EQ(log.positions.values(), (std::vector<int32_t>{0, 0}));
}

// Leaving the run mode while the waiting animation runs: the tree goes with its deck's timer.
TEST_F(EbyStitchOut, LeavingDuringTheWaitingAnimationStopsIt) {
    showView(10);
    onUi([&] { kit_.ticks(30); });
    ASSERT_TRUE(enter(0, 0));
    EXPECT_EQ(window()->rootWidget(), nullptr);
    onUi([&] { kit_.ticks(200); });
}

// Cards 10 to 13 and the busy cards 18 and 19: their rows, and each shown for its view.
TEST_F(EbyStitchOut, TheAlertRecalculationAndBusyCardsHoldTheirRowsAndShowForTheirViews) {
    using W = UIF::CUIFWidget;
    expectRows({
        {"alertCard", W::kPanel, 0, 0, 800, 480, "aspect_PANELPOPUP", nullptr, true, 20},
        {"alertDesignView", W::kPanel, 135, 95, 529, 233, "aspect_captionRgb0_0_0", nullptr, false, 0},
        {"alertBlink", W::kCardDeck, 93, 330, 83, 88, "aspect_noFrame", nullptr, true, 0},
        {"alertConfirm", W::kActionButton, 570, 340, 130, 60, "aspect_BUTTONPANELCONFIRMATIONBIG", "w0315", false, 0},
        {"alertCancel", W::kActionButton, 437, 340, 130, 60, "aspect_BUTTONPANELCANCELATIONBIG", "w0266", false, 0},
        {"alertClose", W::kActionButton, 663, 50, 66, 69, "aspect_BUTTONPANELCLOSE", nullptr, false, 0},
        {"recalculationCard", W::kPanel, 0, 0, 800, 480, "aspect_noFrame", nullptr, true, 21},
        {"recalculationBar", W::kBarGraph, 9, 9, 321, 24, "aspect_PROGRESSBARSTITCHOUTBIG_2", "w4985", false, 0},
        {"threadChartCard", W::kPanel, 0, 0, 800, 480, "aspect_textHandledInEEbyThreadChart", nullptr, false, 22},
        {"okAlertCard", W::kPanel, 0, 0, 800, 480, "aspect_PANELPOPUP", nullptr, true, 16},
        {"okAlertDesignView", W::kPanel, 181, 94, 425, 235, "aspect_captionRgb0_0_0", nullptr, true, 4},
        {"okAlertBlink", W::kCardDeck, 156, 68, 113, 99, "aspect_noFrame", nullptr, true, 0},
        {"okAlertClose", W::kActionButton, 663, 50, 66, 69, "aspect_BUTTONPANELCLOSE", nullptr, false, 0},
        {"okAlertConfirm", W::kActionButton, 570, 340, 130, 60, "aspect_BUTTONPANELCONFIRMATIONBIG", "w0315", false, 0},
        {"busyCard", W::kPanel, 0, 0, 800, 480, "aspect_noFrame", nullptr, true, 3},
        {"busyDesignBox", W::kPanel, 297, 154, 208, 199, "aspect_captionRgb0_0_0_8", "w0408", false, 1},
        {"busyHourglass", W::kPanel, 360, 46, 83, 88, "aspect_HOURGLASS_SMALL", nullptr, false, 0},
        {"hourglassCard", W::kPanel, 0, 0, 800, 480, "aspect_HOURGLASS_SMALL", nullptr, false, 28},
    });
    EXPECT_EQ(modelOf("recalculationBar"), app_->embroideryApp()->getControl()->getRecalculateStitchesProgressModel());
    // Only the close buttons and the confirm buttons have their style set back to 0.
    EXPECT_EQ(named("alertClose")->style(), 0);
    EXPECT_NE(named("alertCancel")->style(), 0);
    EXPECT_EQ(named("okAlertConfirm")->style(), 0);
    // Card 13's mark lies inside its design view, card 10's beside it.
    EXPECT_EQ(named("okAlertBlink")->parent(), named("okAlertDesignView"));
    EXPECT_EQ(named("alertBlink")->parent(), named("alertCard"));
    EXPECT_STREQ(named("busyDesignBox")->styleName(), "_box");
    for (const char* leaf : {"threadChartCard", "hourglassCard"}) EXPECT_EQ(named(leaf)->firstChild(), nullptr) << leaf;
    struct View {
        int32_t view;
        const char* card;
    };
    for (const View& v : {View{20, "alertCard"}, View{21, "recalculationCard"}, View{22, "threadChartCard"},
                          View{16, "okAlertCard"}, View{3, "busyCard"}, View{28, "hourglassCard"}}) {
        showView(v.view);
        EXPECT_EQ(shownCard("workDeck"), named(v.card)) << v.view;
    }
}

// The exclamation marks blink every 18 (card 10) and 20 (card 13) ticks, each starting with the
// mark whenever its card is shown (the blank card, empty, leaves the deck showing nothing).
TEST_F(EbyStitchOut, TheExclamationMarksBlinkAtTheirPeriodsFromTheMark) {
    struct Alert {
        int32_t view;
        const char* deck;
        int32_t ticks;
    };
    for (const Alert& a : {Alert{20, "alertBlink", 18}, Alert{16, "okAlertBlink", 20}}) {
        const auto picked = [&] {
            UIF::CUIFValueModel* m = deck(a.deck)->model();
            return static_cast<int32_t>(m->value() - m->minimum());
        };
        showView(a.view);
        EXPECT_EQ(shownIndex(a.deck), 0) << a.deck;
        EXPECT_TRUE(hasLook(shownCard(a.deck), "aspect_EXCLAMATION")) << a.deck;
        for (int32_t card : {1, 0, 1}) {
            onUi([&] { kit_.ticks(a.ticks - 1); });
            EXPECT_EQ(picked(), 1 - card) << a.deck;
            onUi([&] { kit_.ticks(1); });
            EXPECT_EQ(picked(), card) << a.deck;
            EXPECT_EQ(shownIndex(a.deck), card == 0 ? 0 : -1) << a.deck;
        }
        showView(21);
        showView(a.view);
        EXPECT_EQ(picked(), 0) << a.deck;
        EXPECT_EQ(shownIndex(a.deck), 0) << a.deck;
    }
}

// Leaving the run mode while an exclamation mark blinks: the tree goes with its deck's timer.
TEST_F(EbyStitchOut, LeavingDuringTheBlinkingStopsIt) {
    showView(16);
    onUi([&] { kit_.ticks(7); });
    ASSERT_TRUE(enter(0, 0));
    EXPECT_EQ(window()->rootWidget(), nullptr);
    onUi([&] { kit_.ticks(100); });
}

}  // namespace uickelto2_tests
