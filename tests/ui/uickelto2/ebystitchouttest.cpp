// The embroidery screen's stitch-out cards as the builder makes them from their rows: the
// progress, message and waiting cards, the alerts and recalculation, the sequence control, the
// stitch-out screen with its move card and the change of stitch type.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ccvi/cmsgccvconditionitemstatechanged.h"
#include "ccvi/cmsgccvconditionitemviolated.h"
#include "ccvi/ccviregistration.h"
#include "ccvi/conditionitems.h"
#include "ebyi/cmsgebymovetodefinedposition.h"
#include "ebyi/ebyiregistration.h"
#include "ebyscreenfixture.h"
#include "hgd/choop.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "programfonts.h"
#include "support/textstore.h"
#include "shownnames.h"
#include "threedesigns.h"
#include "support/threadrunner.h"
#include "uiceby/cuiactionebychangestitchsettings.h"
#include "uiceby/cuicebycombineddesign.h"
#include "uiceby/cuicebycontrolmodels.h"
#include "uiceby/cuicebymodelhoop.h"
#include "uickelto2/cuiactioncontexthelp.h"
#include "uepexp/cuepexpmgr.h"
#include "uepi/csimplestitchiterator.h"
#include "uepi/iuepmgr.h"
#include "uicutil/cuimanualincrementencoder.h"
#include "uif/cuifcarddeck.h"
#include "uif/cuifcontexthelpdialog.h"
#include "uif/cuifhtmlpanel.h"
#include "uif/cuiflist.h"
#include "uif/cuiftextdescriptor.h"
#include "uif/cuifvaluemodel.h"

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

// A pixel of the dark grey text colour, or near it where a glyph's edge blends into the panel.
bool isInk(uint32_t pixel) { return ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF) < 300; }

// The foot control's position as its sensor publishes it.
void publishFootControl(int32_t position) {
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(MMU::CRcPtrConst<PARI::CParameter>(
        new PARI::CParameter(PARI::SRC_FOOT_CONTROL_POSITION, new PARI::CVariant(position),
                             new PARI::CVariant(int32_t{0}), new PARI::CVariant(int32_t{100}))));
}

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

    // Help opened over the shown view, as the help key does, and closed again.
    void openHelp() {
        onUi([this] {
            help_ = new UICKelto2::CUIActionContextHelp(&knobs_);
            help_->retain();
            help_->perform(nullptr);
        });
    }
    void closeHelp() {
        onUi([this] {
            UIF::closeContextHelp();
            help_->release();
            help_ = nullptr;
        });
    }

    std::unique_ptr<StitchOutRequests> requests_;
    RecordingMap knobs_;
    UICKelto2::CUIActionContextHelp* help_ = nullptr;
};

// Cards 1 to 6 and 8: their rows, and each shown for the view of its value.
TEST_F(EbyStitchOut, TheProgressAndMessageCardsHoldTheirRowsAndShowForTheirViews) {
    using W = UIF::CUIFWidget;
    expectRows({
        {"progressCard", W::kPanel, 0, 0, 800, 480, "aspect_PANELMAINMENUHOMEEMBROIDERYSTITCHOUTBIG", "w0129", true, 8},
        {"progressDesignView", W::kPanel, 96, 71, 608, 308, "aspect_captionRgb0_0_0", "stitch_out_design", false, 0},
        {"progressEnduranceTest", W::kValueButton, 547, 71, 158, 64, "aspect_textEnduranceTest", "w4657", false, 0},
        {"progressRuns", W::kPanel, 160, 24, 380, 24, "aspect_textTheEmbroideryRuns", "w0129", false, 0},
        {"progressMenu", W::kPanel, 716, 0, 84, 480, "aspect_ICONMAINMENUEMBROIDERY_2", "stitch_out_menu", true, 0},
        {"progressDraftMode", W::kValueButton, 570, 395, 70, 65, "aspect_BUTTONIDIALOGSMALL", "w4780", false, 0},
        {"progressTotalBar", W::kBarGraph, 9, 9, 321, 24, "aspect_PROGRESSBARSTITCHOUTBIG_3", nullptr, false, 0},
        {"progressLayerBar", W::kBarGraph, 9, 9, 321, 24, "aspect_PROGRESSBARSTITCHOUTBIG", nullptr, false, 0},
        {"progressTotalTime", W::kPanel, 95, 395, 130, 30, "aspect_ICONINFOTIME", "stitch_out_time", false, 0},
        {"progressLayerTime", W::kPanel, 95, 425, 130, 30, "aspect_ICONINFOTIMECOLOR", "stitch_out_time", false, 0},
        {"progressStatusHolder", W::kPanel, 0, 0, 80, 480, "aspect_noFrame", nullptr, true, 0},
        {"progressStatusCover", W::kPanel, 4, 75, 72, 326, "aspect_plain_3", "stitch_out_covered", false, 0},
        {"progressMonochrome", W::kValueButton, 640, 395, 70, 65, "aspect_BUTTONIDIALOGSMALL_2", "w0142", false, 0},
        {"noModuleCard", W::kPanel, 0, 0, 800, 480, "aspect_noFrame", nullptr, true, 9},
        {"noModuleHeadline", W::kPanel, 40, 90, 728, 81, "aspect_textNoModuleOrHoopAttached", nullptr, false, 0},
        {"noModuleInstruction", W::kPanel, 8, 185, 783, 81, "aspect_textPleaseAttachModuleAndHoopAnd", nullptr, false,
         0},
        {"waitingCard", W::kPanel, 0, 0, 800, 480, "aspect_noFrame", nullptr, true, 10},
        {"waitingDeck", W::kCardDeck, 180, 11, 445, 459, "aspect_noFrame", nullptr, true, 0},
        {"waitingPlate", W::kPanel, 16, 15, 268, 150, "aspect_waitingPlate", nullptr, true, 0},
        {"waitingHoop", W::kPanel, 0, 10, 268, 40, "aspect_textHoopRecognition", nullptr, false, 0},
        {"waitingAttach", W::kPanel, 0, 50, 268, 40, "aspect_textAttachEmbroideryHoop", nullptr, false, 0},
        {"waitingEnds", W::kPanel, 0, 94, 268, 24, "aspect_textThisClosesByItself", nullptr, false, 0},
        {"waitingEnds2", W::kPanel, 0, 118, 268, 24, "aspect_textIsRecognisedOrNoneIsFound", nullptr, false, 0},
        {"readyCard", W::kPanel, 0, 0, 800, 480, "aspect_textReadyToStartPressStartButton", nullptr, false, 11},
        {"movePositionCard", W::kPanel, 0, 0, 800, 480, "aspect_PANELPOPUP", "stitch_out_secured", true, 14},
        {"movePositionClose", W::kActionButton, 663, 50, 66, 69, "aspect_BUTTONPANELCLOSE", nullptr, false, 0},
        {"movePositionConfirm", W::kActionButton, 570, 340, 130, 60, "aspect_BUTTONPANELCONFIRMATIONBIG", "w0315",
         false, 0},
        {"moveToPosition", W::kActionButton, 102, 341, 70, 65, "aspect_BUTTONIDIALOGSMALL_3", "w0135", false, 0},
        {"movePositionName", W::kPanel, 181, 50, 425, 40, "aspect_textBeginningSecured", nullptr, false, 0},
        {"movePositionAsk", W::kPanel, 135, 90, 520, 22, "aspect_textCutTheThreadEnds", nullptr, false, 0},
        {"movePositionAsk2", W::kPanel, 135, 112, 520, 22, "aspect_textThreadingMovesTheHoop", nullptr, false, 0},
        {"movePositionConfirmName", W::kPanel, 570, 403, 130, 30, "aspect_textConfirm", "w0315", false, 0},
        {"moveToPositionName", W::kPanel, 72, 409, 130, 18, "aspect_textThreading_2", "w0135", false, 0},
        {"twoViewsCard", W::kPanel, 0, 0, 800, 480, "aspect_PANELMAINMENUHOMEEMBROIDERYSTITCHOUTALTERNATE02",
         "stitch_out_finished", true, 15},
        {"twoViewsLeft", W::kPanel, 136, 75, 208, 310, "aspect_captionRgb0_0_0", "stitch_out_hoop", false, 0},
        {"twoViewsRight", W::kPanel, 454, 75, 208, 310, "aspect_captionRgb0_0_0_2", "stitch_out_finished", false, 5},
        {"twoViewsHoopTitle", W::kPanel, 136, 22, 208, 40, "aspect_textHoopOfTheFinished", "stitch_out_hoop", false, 0},
        {"twoViewsFinished", W::kPanel, 454, 22, 208, 40, "aspect_textDesignFinished", "stitch_out_finished", false, 0},
        {"twoViewsBack", W::kActionButton, 315, 390, 70, 65, "aspect_BUTTONIDIALOGSMALL_4", "w0266", false, 0},
        {"twoViewsBackName", W::kPanel, 265, 457, 170, 20, "aspect_textBackToTheStitchOut", "w0266", false, 0},
        {"endlessFill", W::kActionButton, 635, 390, 70, 65, "aspect_BUTTONIDIALOGSMALL_5", "w4583", false, 0},
        {"endlessFillName", W::kPanel, 392, 398, 236, 24, "aspect_textRepeatsTheDesignUntil", "w4583", false, 0},
        {"endlessFillName2", W::kPanel, 392, 420, 236, 24, "aspect_textTheHoopIsFull", "w4583", false, 0},
        {"twoViewsRelease", W::kCardDeck, 347, 195, 104, 70, "aspect_noFrame", nullptr, true, 0},
        {"twoViewsAlerts", W::kPanel, 88, 390, 212, 66, "aspect_noFrame", "alert_mark", true, 0},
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
    // The waiting card's words stand on a filled plate clear of the animation, not on the wallpaper.
    showView(10);
    UIF::CUIFWidget* plate = named("waitingPlate");
    ASSERT_NE(plate, nullptr);
    EXPECT_TRUE(plate->visualAspect(0)->fillColor().isSet());
    for (const char* words : {"waitingHoop", "waitingAttach", "waitingEnds", "waitingEnds2"}) {
        EXPECT_EQ(named(words)->parent(), plate) << words;
        EXPECT_TRUE(plate->realRect().contains(named(words)->realRect())) << words;
    }
    for (int32_t picture : {0, 1, 2}) {
        if (picture != 0) onUi([&] { kit_.ticks(60); });
        ASSERT_EQ(shownIndex("waitingDeck"), picture);
        const peg::PegThing* shown = shownCard("waitingDeck")->firstChild();
        ASSERT_NE(shown, nullptr);
        EXPECT_FALSE(plate->realRect().overlaps(shown->realRect())) << picture;
        // Its top level with the picture's where the picture stands at the top, as on two of its three frames.
        if (picture != 1) {
            EXPECT_EQ(plate->realRect().top, shown->realRect().top) << picture;
        }
    }
}

// In help, the page of what lies under a touch: the help id of the deepest widget there that has
// one. Every part of the running stitch-out names a page of its own, the card's page (the running
// embroidery) where nothing of its own lies, the locked keys' over the covered status bar; the stopped
// stitch-out's design view, bar, times and crumb name theirs. So does every part of the finished
// design's view, its card's page (which says where cancel goes back to) where nothing of its own
// lies, and the words beside the keys of the out-of-hoop box and the sequence control. Every page
// named is one of ours.
TEST_F(EbyStitchOut, InHelpEachPartOfTheStitchOutNamesAPageOfItsOwn) {
    const auto helpAt = [&](int16_t x, int16_t y) {
        std::string id;
        onUi([&] { id = helpIdUnder(kit_.manager().thingAt(peg::PegPoint{x, y})); });
        return id;
    };
    const auto isPage = [](const std::string& id) {
        return std::ifstream(TQX_SOURCE_DIR "/data/ui/pages/" + id + ".htm").good();
    };
    for (int32_t view : {8, 15}) {
        showView(view);
        for (int16_t y = 4; y < 480; y += 16)
            for (int16_t x = 4; x < 800; x += 16) {
                const std::string id = helpAt(x, y);
                EXPECT_TRUE(isPage(id)) << "view " << view << " at " << x << ", " << y << ": \"" << id << "\"";
            }
    }
    const struct {
        int32_t view;
        int16_t x, y;
        const char* page;
    } parts[] = {
        {8, 300, 250, "stitch_out_design"},
        {8, 400, 408, "stitch_out_stitches"},
        {8, 400, 441, "stitch_out_stitches"},
        {8, 160, 410, "stitch_out_time"},
        {8, 160, 440, "stitch_out_time"},
        {8, 120, 35, "w0116"},
        {8, 350, 36, "w0129"},
        {8, 40, 200, "stitch_out_covered"},  // the status bar's dimmed keys under their cover
        {8, 758, 100, "stitch_out_menu"},    // the dimmed menu, which takes no touch
        {7, 430, 225, "stitch_out_design"},
        {7, 400, 36, "stitch_out_stitches"},
        {7, 160, 410, "stitch_out_time"},
        {7, 160, 440, "stitch_out_time"},
        {7, 120, 35, "w0116"},
        {15, 240, 230, "stitch_out_hoop"},
        {15, 240, 40, "stitch_out_hoop"},  // the title over the hoop's view, not the hoop key's page
        {15, 560, 230, "stitch_out_finished"},
        {15, 560, 40, "stitch_out_finished"},
        {15, 120, 35, "w0116"},
        {15, 420, 70, "stitch_out_finished"},
        {15, 350, 420, "w0266"},
        {15, 350, 466, "w0266"},  // the back key's name under it
        {15, 40, 200, "stitch_out_covered"},
        {15, 758, 100, "stitch_out_menu"},
        {15, 758, 420, "stitch_out_menu"},
        {16, 390, 70, "next_stitch_out_of_hoop"},  // the box's title and its line on confirming
        {16, 370, 370, "next_stitch_out_of_hoop"},
        {23, 535, 469, "w4615"},  // the search key's name under it
    };
    for (const auto& p : parts) {
        SCOPED_TRACE(testing::Message() << "view " << p.view << " at " << p.x << ", " << p.y);
        showView(p.view);
        EXPECT_EQ(helpAt(p.x, p.y), p.page);
        EXPECT_TRUE(isPage(p.page));
    }
}

// In help, a touch on each part of the skip screen shows the page of the deepest element under it
// that has one, never that of an element beside or beneath it, and that page tells of what lies
// there: the skip dial's number of the stitches skipped, not of another dial's value.
TEST_F(EbyStitchOut, InHelpEachPartOfTheSkipScreenShowsThePageOfWhatLiesUnderTheTouch) {
    const struct {
        int16_t x, y;
        const char* page;
        const char* says;
    } touches[] = {
        {639, 424, "w0429", "the stitches skipped are undone"},        // the dial's number
        {700, 445, "w0429", "the stitches skipped are undone"},        // the dial's face beside it
        {600, 424, "w0133", "The number shows the stitches skipped"},  // the number's name
        {535, 424, "w4615", "Moves to a stitch"},
        {240, 220, "w0133", "Left, the present colour"},
        {550, 220, "w0133", "right, the stitches round the needle"},
        {460, 36, "w0133", "Skip stitches"},     // the card's name over the views
        {178, 34, "w0133", "Skip stitches"},     // the crumb of this screen
        {120, 30, "w4861", "Leaves this page"},  // the back key over the home crumb
        {300, 405, "stitch_out_stitches", "Embroidery stitches"},
        {300, 441, "stitch_out_stitches", "Colour stitches"},
        {758, 60, "w4971", "Opens the files"},
        {758, 180, "w0134", "Opens the editing"},
        {758, 290, "w0402", "Opens the colours"},
        {758, 420, "w4861", "Leaves this page"},
        {40, 240, "w0143", "Shows the hoop"},  // the status bar, open on this screen
    };
    showView(23);
    ASSERT_EQ(shownCard("workDeck"), named("sequenceCard"));
    for (const auto& t : touches) {
        SCOPED_TRACE(testing::Message() << "at " << t.x << ", " << t.y);
        std::string under;
        onUi([&] { under = helpIdUnder(kit_.manager().thingAt(peg::PegPoint{t.x, t.y})); });
        openHelp();
        std::string asked;
        onUi([&] {
            kit_.click(t.x, t.y);
            kit_.ticks(1);
            asked = UIF::CUIFContextHelpDialog::pageName();
        });
        closeHelp();
        EXPECT_EQ(asked, under);
        EXPECT_EQ(asked, t.page);
        EXPECT_TRUE(helpPageSays(t.page, t.says)) << t.says;
    }
}

// Help opened on the running stitch-out stays open while the control turns to the finished view
// or stops: its hint's tab then covers no more of any text of the new view than when opened there
// (the title "Design Finished", the stitch bar's).
TEST_F(EbyStitchOut, InHelpTheHintMovesOffTheTextsOfTheViewTheStitchOutTurnsTo) {
    // The help's child of the tab's size.
    const auto tab = [] {
        const peg::PegRectangle home = UICKelto2::CUIActionContextHelp::CWinContextHelp::tabAtHome();
        peg::PegThing* dialog = UIF::CUIFContextHelpDialog::openDialog();
        for (peg::PegThing* c = dialog ? dialog->firstChild()->firstChild() : nullptr; c; c = c->nextSibling())
            if (c->realRect().width() == home.width() && c->realRect().height() == home.height()) return c->realRect();
        return peg::PegRectangle{};
    };
    // Where the shown widgets' texts stand, by text.
    const auto texts = [&] {
        std::vector<std::pair<std::string, peg::PegRectangle>> out;
        const std::function<void(peg::PegThing*)> walk = [&](peg::PegThing* thing) {
            if (thing == nullptr || !thing->isVisible() || thing->clipRect().isEmpty()) return;
            if (auto* w = dynamic_cast<UIF::CUIFWidget*>(thing)) {
                UIF::CUIFVisualAspect* look = w->currentAspect();
                UIF::CUIFTextDescriptor* text = look != nullptr ? look->textIfAny() : nullptr;
                UIF::IUIFTextProvider* p = text != nullptr ? text->textProvider() : nullptr;
                if (p != nullptr && p->text() != nullptr && *p->text() != 0) out.emplace_back(p->text(), w->clipRect());
            }
            for (peg::PegThing* c = thing->firstChild(); c != nullptr; c = c->nextSibling()) walk(c);
        };
        walk(window()->rootWidget());
        return out;
    };
    const auto covered = [](const peg::PegRectangle& tab, const peg::PegRectangle& text) {
        return tab.overlaps(text) ? tab.intersect(text).width() * tab.intersect(text).height() : 0;
    };
    for (const int32_t view : {15, 7}) {
        SCOPED_TRACE(testing::Message() << "view " << view);
        showView(view);
        openHelp();
        const peg::PegRectangle there = tab();
        closeHelp();
        ASSERT_FALSE(there.isEmpty());
        showView(8);
        openHelp();
        const peg::PegRectangle running = tab();
        showView(view);
        onUi([&] { kit_.ticks(1); });
        const peg::PegRectangle now = tab();
        for (const auto& [words, at] : texts())
            EXPECT_LE(covered(now, at), covered(there, at))
                << "the tab at " << now.left << ", " << now.top << " over \"" << words << "\", opened there at "
                << there.left << ", " << there.top << " (" << running.left << ", " << running.top << " while running)";
        closeHelp();
    }
}

// A page asked for on the running stitch-out goes when the view it turns to no longer shows that
// page's element under the touch, and the help waits for a touch again; a page whose element is
// still there stays.
TEST_F(EbyStitchOut, InHelpAPageGoesWithItsElementWhenTheStitchOutTurnsToAnotherView) {
    const auto sheetShown = [] {
        bool shown = false;
        const std::function<void(peg::PegThing*)> walk = [&](peg::PegThing* thing) {
            if (thing == nullptr || !thing->isVisible()) return;
            if (dynamic_cast<UIF::CUIFHTMLPanel*>(thing) != nullptr) shown = true;
            for (peg::PegThing* c = thing->firstChild(); c != nullptr; c = c->nextSibling()) walk(c);
        };
        walk(UIF::CUIFContextHelpDialog::openDialog());
        return shown;
    };
    struct Case {
        int32_t view;
        int16_t x, y;  // the touch on the running view
        bool stays;
    };
    // The running design's view, where the finished view shows its card; the crumb, which the
    // stopped view shows too.
    for (const Case& c : {Case{15, 430, 225, false}, Case{7, 120, 35, true}}) {
        SCOPED_TRACE(testing::Message() << "view " << c.view);
        showView(8);
        openHelp();
        bool before = false, after = false;
        onUi([&] {
            kit_.click(c.x, c.y);
            kit_.ticks(1);
            before = sheetShown();
        });
        showView(c.view);
        onUi([&] {
            kit_.ticks(1);
            after = sheetShown();
        });
        closeHelp();
        ASSERT_TRUE(before);
        EXPECT_EQ(after, c.stays);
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

// The box that offers the move says what it asks above its picture and names its keys under them:
// each text in the words of its widget's page, or of the card's where it has none.
TEST_F(EbyStitchOut, TheMoveToPositionBoxAsksInTheWordsOfItsPages) {
    showView(14);
    ASSERT_EQ(shownCard("workDeck"), named("movePositionCard"));
    std::vector<std::string> shown;
    onUi([&] {
        for (peg::PegThing* c = named("movePositionCard")->firstChild(); c != nullptr; c = c->nextSibling()) {
            std::vector<std::string> texts;
            collectShownTexts(c, texts);
            const std::string page = helpIdUnder(c);
            for (const std::string& text : texts) {
                EXPECT_TRUE(helpPageSays(page, text)) << text << " in " << page;
                shown.push_back(text);
            }
        }
    });
    std::vector<std::string> expected{"Beginning secured", "Cut the thread ends, then confirm.",
                                      "Threading moves the hoop to its threading position.", "Confirm", "Threading"};
    std::sort(shown.begin(), shown.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shown, expected);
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
        {"alertQuestion", W::kPanel, 135, 44, 520, 30, "aspect_textStitchOutOrCheckTheOutline", "design_beyond_hoop",
         false, 0},
        {"alertReason", W::kPanel, 135, 72, 520, 22, "aspect_textTheDesignDoesNotFit", "design_beyond_hoop", false, 0},
        {"alertBlink", W::kCardDeck, 93, 330, 83, 88, "aspect_noFrame", nullptr, true, 0},
        {"alertConfirm", W::kActionButton, 570, 340, 130, 60, "aspect_BUTTONPANELCONFIRMATIONBIG", "w0315", false, 0},
        {"alertCancel", W::kActionButton, 437, 340, 130, 60, "aspect_BUTTONPANELCANCELATIONBIG", "w0266", false, 0},
        {"alertConfirmName", W::kPanel, 570, 400, 130, 30, "aspect_textConfirm", nullptr, false, 0},
        {"alertCancelName", W::kPanel, 437, 400, 130, 30, "aspect_textCancel", nullptr, false, 0},
        {"alertClose", W::kActionButton, 663, 50, 66, 69, "aspect_BUTTONPANELCLOSE", nullptr, false, 0},
        {"recalculationCard", W::kPanel, 0, 0, 800, 480, "aspect_noFrame", nullptr, true, 21},
        {"recalculationBar", W::kBarGraph, 9, 9, 321, 24, "aspect_PROGRESSBARSTITCHOUTBIG_2", "w4985", false, 0},
        {"threadChartCard", W::kPanel, 0, 0, 800, 480, "aspect_textHandledInEEbyThreadChart", nullptr, false, 22},
        {"okAlertCard", W::kPanel, 0, 0, 800, 480, "aspect_PANELPOPUP", nullptr, true, 16},
        {"okAlertDesignView", W::kPanel, 181, 94, 425, 235, "aspect_captionRgb0_0_0", nullptr, true, 4},
        {"okAlertBlink", W::kCardDeck, 156, 68, 113, 99, "aspect_noFrame", nullptr, true, 0},
        {"okAlertClose", W::kActionButton, 663, 50, 66, 69, "aspect_BUTTONPANELCLOSE", nullptr, false, 0},
        {"okAlertConfirm", W::kActionButton, 570, 340, 130, 60, "aspect_BUTTONPANELCONFIRMATIONBIG", "w0315", false, 0},
        {"okAlertConfirmName", W::kPanel, 570, 400, 130, 30, "aspect_textConfirm", nullptr, false, 0},
        {"okAlertName", W::kPanel, 181, 50, 425, 40, "aspect_textNextStitchOutOfHoop", "next_stitch_out_of_hoop", false,
         0},
        {"okAlertConfirmLine", W::kPanel, 181, 340, 380, 60, "aspect_textConfirmMovesTheHoop",
         "next_stitch_out_of_hoop", false, 0},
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

// The design beyond the hoop asks by the name of what opened it: the stitch-out, during which
// calibration is not allowed, or the outline's check while the design is edited.
TEST_F(EbyStitchOut, TheDesignBeyondTheHoopAsksByTheNameOfWhatOpenedIt) {
    using Allowed = UICEby::CUICEbyControl::CModelCalibrateAllowed;
    showView(20);
    ASSERT_NE(named("alertQuestion"), nullptr);
    ASSERT_NE(named("alertReason"), nullptr);
    const auto shownBy = [&](const char* name) {
        std::string shown;
        onUi([&] {
            UIF::CUIFVisualAspect* aspect = named(name)->currentAspect();
            UIF::CUIFTextDescriptor* text = aspect != nullptr ? aspect->textIfAny() : nullptr;
            if (text != nullptr && text->textProvider() != nullptr) shown = text->textProvider()->text();
        });
        return shown;
    };
    // Either question tells why it is asked.
    onUi([] { Allowed::setAllowed(false); });
    EXPECT_EQ(shownBy("alertQuestion"), "Stitch out?");
    EXPECT_EQ(shownBy("alertReason"), "The design does not fit into the hoop.");
    onUi([] { Allowed::setAllowed(true); });
    EXPECT_EQ(shownBy("alertQuestion"), "Check the outline?");
    EXPECT_EQ(shownBy("alertReason"), "The design does not fit into the hoop.");
}

// The finished design says between its views, at their middle, while the foot control is held,
// that a new start needs it released, in the words of the finished page: the machine stopped by
// itself with the pedal still pressed. Before the pedal is read and once it is at rest, nothing
// stands there; each change of the pedal is drawn on the next ticks.
TEST_F(EbyStitchOut, WhileTheFootControlIsHeldTheFinishedDesignSaysToReleaseIt) {
    showView(15);
    ASSERT_EQ(shownCard("workDeck"), named("twoViewsCard"));
    // The deck's own place: empty, it takes no room on the screen.
    UIF::CUIFWidget* deck = named("twoViewsRelease");
    const peg::PegRectangle box =
        peg::PegRectangle::of(deck->position().x, deck->position().y, deck->position().x + deck->width() - 1,
                              deck->position().y + deck->height() - 1);
    const auto shown = [&] {
        std::vector<std::string> texts;
        onUi([&] { collectShownTexts(named("twoViewsRelease"), texts); });
        std::string words;
        for (std::string text : texts) {
            std::replace(text.begin(), text.end(), '\n', ' ');
            words += text;
        }
        return words;
    };
    const auto inked = [&] {
        int32_t n = 0;
        onUi([&] {
            kit_.ticks(12);
            UIF::CUIFWidget::flushInvalidArea();
            kit_.settle();
            for (int32_t y = box.top; y <= box.bottom; ++y)
                for (int32_t x = box.left; x <= box.right; ++x)
                    n += isInk(kit_.screen().frameBuffer()[y * 800 + x]) ? 1 : 0;
        });
        return n;
    };
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(inked(), 0);
    const std::string release = "Release the foot control before a new start.";
    struct Case {
        int32_t position;  // as the sensor publishes it: percent pressed, 0 at rest, -1 kicked back
        bool held;
    };
    for (const Case& c : {Case{80, true}, Case{0, false}, Case{100, true}, Case{-1, true}, Case{0, false}}) {
        onUi([&] { publishFootControl(c.position); });
        EXPECT_EQ(shown(), c.held ? release : "") << c.position;
        if (c.held) {
            EXPECT_GT(inked(), 0) << c.position;
        } else {
            EXPECT_EQ(inked(), 0) << c.position;
        }
    }
    std::ifstream in(TQX_SOURCE_DIR "/data/ui/pages/stitch_out_finished.htm");
    const std::string page{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_NE(page.find("<p>" + release + " "), std::string::npos) << page;
    // Between the views, clear of both, and clear of the band of cancel, the fill key and their
    // texts under the views.
    const auto rect = [&](const char* name) { return named(name)->realRect(); };
    EXPECT_GT(box.left, rect("twoViewsLeft").right);
    EXPECT_LT(box.right, rect("twoViewsRight").left);
    EXPECT_GT(box.top, rect("twoViewsLeft").top);
    EXPECT_LT(box.bottom, rect("twoViewsLeft").bottom);
    EXPECT_LT(box.bottom + 100, rect("twoViewsBack").top);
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

// Cards 14, 15 (both inner cards) and 16: their rows.
TEST_F(EbyStitchOut, TheSequenceStitchOutAndStitchTypeCardsHoldTheirRows) {
    using W = UIF::CUIFWidget;
    expectRows({
        {"sequenceCard", W::kPanel, 0, 0, 800, 480, "aspect_PANELMAINMENUHOMEEMBROIDERYSTITCHOUTBIG_2", "w0133", true,
         23},
        {"sequenceCrumb", W::kPanel, 0, 0, 60, 43, "aspect_BUTTONPANELBREADCRUMBFOLLOW_9", nullptr, false, 0},
        {"sequenceLeftView", W::kActionButton, 94, 67, 302, 317, "aspect_captionRgb0_0_0_4", nullptr, false, 2},
        {"sequenceRightView", W::kActionButton, 405, 69, 302, 317, "aspect_captionRgb0_0_0_4", nullptr, false, 3},
        {"sequenceGoToStitch", W::kActionButton, 500, 390, 70, 70, "aspect_BUTTONPANELSEARCHNORMALBIG", "w4615", false,
         0},
        {"sequenceGoToStitchName", W::kPanel, 485, 464, 100, 14, "aspect_textGoToAStitch", "w4615", false, 0},
        {"sequenceEscape", W::kActionButton, 88, 0, 63, 63, "aspect_noFrameNormalPressed", "w4861", false, 0},
        {"sequenceMenu", W::kPanel, 716, 0, 84, 480, "aspect_ICONMAINMENUEMBROIDERY_4", nullptr, true, 0},
        {"sequenceClose", W::kActionButton, 2, 354, 79, 121, "aspect_noFrameNormalPressed", "w4861", false, 0},
        {"skipDial", W::kActionButton, 570, 390, 140, 70, "aspect_BUTTONIDIALOGVALUEEDITDIALNORMALBOTH", "w0429", true,
         0},
        {"skipValue", W::kPanel, 60, 10, 59, 51, "aspect_captionRgb0_0_0_4", "w0429", false, 0},
        {"sequenceTotalBar", W::kBarGraph, 10, 9, 391, 24, "aspect_PROGRESSBARSTITCHOUTBIG_3", nullptr, false, 0},
        {"sequenceLayerBar", W::kBarGraph, 10, 9, 391, 24, "aspect_PROGRESSBARSTITCHOUTBIG", nullptr, false, 0},
        {"stitchOutCard", W::kPanel, 0, 0, 800, 480, "aspect_noFrame", nullptr, true, 7},
        {"stitchOutDeck", W::kCardDeck, 0, 0, 800, 480, "aspect_noFrame", nullptr, true, 0},
        {"stitchOutMain", W::kPanel, 0, 0, 800, 480, "aspect_PANELMAINMENUHOMEEMBROIDERYSTITCHOUTBIG_2", nullptr, true,
         7},
        {"stitchOutDesignView", W::kPanel, 236, 71, 398, 313, "aspect_captionRgb0_0_0", "stitch_out_design", false, 0},
        {"stitchOutSkip", W::kActionButton, 640, 200, 70, 65, "aspect_BUTTONIDIALOGSMALL_6", "w0133", false, 0},
        {"cutOnTrim", W::kValueButton, 640, 265, 70, 65, "aspect_BUTTONIDIALOGSMALL_7", "w4657", false, 0},
        {"colourList", W::kList, 235, 395, 400, 60, "aspect_noFrame", nullptr, true, 0},
        {"colourItem", W::kActionButton, 0, 0, 400, 60, "aspect_noFrameNormalPressed", "w4983", true, 0},
        {"colourField", W::kPanel, 80, 0, 240, 60, "aspect_COLORSELECTORNAMEMEDIUM", nullptr, true, 0},
        {"brightnessDeck", W::kCardDeck, 0, 0, 240, 60, "aspect_noFrame", nullptr, true, 0},
        {"stopTypeDeck", W::kCardDeck, 96, 0, 60, 60, "aspect_noFrame", nullptr, true, 0},
        {"colourBack", W::kValueButton, 240, 386, 70, 80, "aspect_BUTTONPANELPAGINGBIGNEXT", "w5016", false, 0},
        {"colourForward", W::kValueButton, 560, 386, 70, 80, "aspect_BUTTONPANELPAGINGBIGPREV", "w5015", false, 0},
        // "Next colour" under the colour list while nothing of the current colour is sewn.
        {"colourStart", W::kCardDeck, 315, 456, 240, 22, "aspect_noFrame", nullptr, true, 0},
        {"resequence", W::kValueButton, 640, 330, 70, 65, "aspect_BUTTONIDIALOGSMALL_8", "w4785", false, 0},
        {"stitchOutMenu", W::kPanel, 716, 0, 84, 480, "aspect_ICONMAINMENUEMBROIDERY_4", "w0361", true, 0},
        {"stitchOutTotalTime", W::kPanel, 95, 395, 130, 30, "aspect_ICONINFOTIME", "stitch_out_time", false, 0},
        {"stitchOutLayerTime", W::kPanel, 95, 425, 130, 30, "aspect_ICONINFOTIMECOLOR", "stitch_out_time", false, 0},
        // What the status bar's warning marks mean, beside the design; the ready card's words stand
        // on the ready card only.
        {"stitchOutAlerts", W::kPanel, 90, 80, 140, 170, "aspect_noFrame", "alert_mark", true, 0},
        // Under them, that the module is to be attached while it is missing, else how to go on once
        // the design is begun.
        {"stitchOutModule", W::kCardDeck, 90, 258, 140, 126, "aspect_noFrame", nullptr, true, 0},
        {"stitchOutStop", W::kCardDeck, 0, 0, 140, 126, "aspect_noFrame", nullptr, true, 1},
        {"stitchOutColourStart", W::kCardDeck, 0, 0, 140, 126, "aspect_noFrame", nullptr, true, 0},
        // The design's progress stays in sight while the stitch-out stands.
        {"stitchOutTotalBar", W::kBarGraph, 9, 9, 321, 24, "aspect_PROGRESSBARSTITCHOUTBIG_3", nullptr, false, 0},
        {"basting", W::kValueButton, 640, 70, 70, 65, "aspect_BUTTONIDIALOGSMALL_9", nullptr, true, 0},
        {"bastingDeck", W::kCardDeck, 0, 0, 70, 65, "aspect_noFrame", nullptr, true, 0},
        {"moveDesign", W::kActionButton, 640, 135, 70, 65, "aspect_BUTTONIDIALOGSMALL_10", "w0415", false, 0},
        {"stitchOutMonochrome", W::kValueButton, 640, 395, 70, 65, "aspect_BUTTONIDIALOGSMALL_2", "w0142", false, 0},
        {"moveCard", W::kPanel, 0, 0, 800, 480, "aspect_PANELMAINMENUHOMEEMBROIDERYSTITCHOUTALTERNATE", nullptr, true,
         0},
        {"moveDesignView", W::kPanel, 126, 70, 362, 384, "aspect_captionRgb0_0_0_4", nullptr, false, 8},
        {"moveMenu", W::kPanel, 716, 0, 84, 480, "aspect_ICONMAINMENUEMBROIDERY_4", nullptr, true, 0},
        {"moveBack", W::kActionButton, 3, 354, 79, 119, "aspect_noFrameNormalPressed", "w4861", false, 0},
        {"moveCrumb", W::kPanel, 0, 0, 60, 43, "aspect_BUTTONPANELBREADCRUMBFOLLOW_10", nullptr, false, 0},
        {"moveXDial", W::kValueButton, 552, 70, 140, 70, "aspect_BUTTONIDIALOGVALUEEDITDIALNORMALTOP", "w0429", true,
         0},
        {"moveYDial", W::kValueButton, 552, 238, 140, 70, "aspect_BUTTONIDIALOGVALUEEDITDIALNORMALBOTTOM", "w0429",
         true, 0},
        {"moveXMinus", W::kValueButton, 552, 143, 70, 70, "aspect_BUTTONIDIALOGVALUEEDITTOGGLENORMALMINUS", nullptr,
         false, 0},
        {"moveXPlus", W::kValueButton, 624, 143, 70, 70, "aspect_BUTTONIDIALOGVALUEEDITTOGGLENORMALPLUS", nullptr,
         false, 0},
        {"moveEscape", W::kActionButton, 87, 3, 67, 67, "aspect_noFrameNormalPressed", "w4861", false, 0},
        {"moveYMinus", W::kValueButton, 552, 311, 70, 70, "aspect_BUTTONIDIALOGVALUEEDITTOGGLENORMALMINUS", nullptr,
         false, 0},
        {"moveYPlus", W::kValueButton, 624, 311, 70, 70, "aspect_BUTTONIDIALOGVALUEEDITTOGGLENORMALPLUS", nullptr,
         false, 0},
        {"stitchTypeCard", W::kPanel, 0, 0, 800, 480, "aspect_PANELIDIALOGBIG", nullptr, true, 24},
        {"stitchTypeCancel", W::kActionButton, 520, 400, 130, 60, "aspect_BUTTONPANELCANCELATIONBIG", "w0266", false,
         0},
        {"stitchTypeConfirm", W::kActionButton, 650, 400, 130, 60, "aspect_BUTTONPANELCONFIRMATIONBIG", "w0315", false,
         0},
        {"stitchTypeUpper", W::kPanel, 93, 67, 687, 118, "aspect_plain_4", nullptr, true, 0},
        {"lengthDeck", W::kCardDeck, 134, 0, 553, 118, "aspect_noFrame", nullptr, true, 0},
        {"lengthInactive", W::kPanel, 0, 0, 553, 118, "aspect_noFrame", nullptr, true, 0},
        {"lengthActive", W::kPanel, 0, 0, 553, 118, "aspect_noFrame", nullptr, true, 0},
        {"lengthDial", W::kValueButton, 98, 23, 140, 70, "aspect_BUTTONIDIALOGVALUEEDITDIALNORMALTOP_2", "w4744", true,
         0},
        {"lengthLabel", W::kPanel, 51, 10, 81, 51, "aspect_captionRgb0_0_0_7", "w4744", false, 0},
        {"lengthMinus", W::kValueButton, 28, 23, 70, 70, "aspect_BUTTONIDIALOGVALUEEDITTOGGLENORMALMINUS", "w4724",
         false, 0},
        {"lengthPlus", W::kValueButton, 238, 23, 70, 70, "aspect_BUTTONIDIALOGVALUEEDITTOGGLENORMALPLUS", "w4724",
         false, 0},
        {"stitchTypeSwitch", W::kValueButton, 23, 56, 105, 60, "aspect_BUTTONPANELSWITCHBACKGROUND", "w4654", false, 0},
        {"stitchTypeClose", W::kActionButton, 734, 0, 66, 69, "aspect_BUTTONPANELCLOSE", nullptr, false, 0},
        {"stitchTypeHome", W::kActionButton, 90, 10, 60, 51, "aspect_BUTTONPANELBREADCRUMBFIRST_3", nullptr, false, 0},
        {"stitchTypeCrumb", W::kPanel, 0, 0, 60, 43, "aspect_BUTTONPANELBREADCRUMBFOLLOW_11", "w0116", false, 0},
        {"valueDial", W::kValueButton, 325, 210, 140, 70, "aspect_BUTTONIDIALOGVALUEEDITDIALNORMALBOTTOM_2", "w4744",
         true, 0},
        {"valueLabel", W::kPanel, 51, 10, 83, 51, "aspect_captionRgb0_0_0_7", "w4744", false, 0},
        {"valueMinus", W::kValueButton, 255, 210, 70, 70, "aspect_BUTTONIDIALOGVALUEEDITTOGGLENORMALMINUS", "w4724",
         false, 0},
        {"valuePlus", W::kValueButton, 465, 210, 70, 70, "aspect_BUTTONIDIALOGVALUEEDITTOGGLENORMALPLUS", "w4724",
         false, 0},
    });
    // The colour list holds one item; the stop types carry 0 to 9, then 20 and 21.
    EXPECT_EQ(dynamic_cast<UIF::CUIFList*>(named("colourList"))->itemCount(), 1);
    std::vector<float> types;
    for (auto* card : deck("stopTypeDeck")->cards()) types.push_back(card->widget()->value());
    EXPECT_EQ(types, (std::vector<float>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 20, 21}));
    EXPECT_EQ(deck("bastingDeck")->cards().size(), 3u);
    // Each widget over a transformation has a model of its own.
    EXPECT_NE(modelOf("moveXDial"), modelOf("moveXPlus"));
    EXPECT_NE(modelOf("lengthDial"), modelOf("lengthLabel"));
    UICEby::CUICEbyCombinedDesign* design = app_->embroideryApp()->getCombinedDesign();
    EXPECT_EQ(modelOf("stitchOutTotalBar"), modelOf("progressTotalBar"));
    EXPECT_EQ(modelOf("colourBack"), design->getModelStopLayerSelector());
    EXPECT_EQ(modelOf("colourForward"), design->getModelStopLayerSelector());
    EXPECT_EQ(modelOf("colourStart"), app_->embroideryApp()->getControl()->getLayerRemainingStitchesModel());
    EXPECT_EQ(modelOf("colourStartNext"), app_->embroideryApp()->getControl()->getTotalRemainingStitchesModel());
}

// With the design engine, for designs of their own.
class EbyStitchOutWithDesigns : public EbyStitchOut {
protected:
    void SetUp() override {
        UEPI::IUepMGR::setInstance(new UEPExp::CUepExpMGR());
        EbyStitchOut::SetUp();
    }
    void TearDown() override {
        if (UICEby::CUICEbyCombinedDesign* design = app_->embroideryApp()->getCombinedDesign())
            onUi([&] { design->removeAllDesigns(); });
        EbyStitchOut::TearDown();
        UEPI::IUepMGR::deleteInstance();
    }
    // The one text a shown card holds, its lines joined as the help page writes them; empty where
    // it holds none or more than one.
    static std::string wordsOf(UIF::CUIFWidget* shown) {
        std::vector<std::string> texts;
        collectShownTexts(shown, texts);
        EXPECT_EQ(texts.size(), 1u);
        if (texts.size() != 1u) return {};
        std::string words = texts.front();
        std::replace(words.begin(), words.end(), '\n', ' ');
        return words;
    }
};

// Under the warning marks, once the design is begun: how to go on from a stop midway a colour,
// and the thread to change to with the next colour's first stitch under the needle, each in the
// words of its own help page, which says when it shows; nothing before the first stitch. A stop midway says to release
// the foot control first only while it is held (a stop by the Start/Stop key with the pedal pressed); after a stop by
// releasing it, or by the key with the pedal at rest, it says to press either. Three designs of a colour each: the
// colours begin at stitches 0, 20 and 45.
TEST_F(EbyStitchOutWithDesigns, TheStoppedStitchOutSaysHowToGoOnInItsHelpPagesWords) {
    UICEby::CUICEbyControl* control = app_->embroideryApp()->getControl();
    UICEby::CUICEbyCombinedDesign* design = app_->embroideryApp()->getCombinedDesign();
    onUi([&] { addThreeOneColourDesigns(*design); });
    showView(7);
    struct Say {
        const char* look;
        const char* opening;
        const char* page;
    };
    const Say goOn{"aspect_textStoppedMidwayGoOn", "Stopped midway: press the foot control or the Start/Stop key",
                   "stitch_out_stop"};
    const Say release{"aspect_textStoppedMidway", "Stopped midway: release the foot control, then",
                      "stitch_out_stop_held"};
    const Say next{"aspect_textNextColourThread", "Next colour:", "stitch_out_next_colour"};
    struct Case {
        int32_t stitch;
        std::optional<int32_t> position;  // the pedal's as published; none: not read yet
        const Say* say;                   // none: the column stays empty
    };
    for (const Case& c : {Case{0, {}, nullptr}, Case{27, {}, &goOn}, Case{27, 80, &release}, Case{27, 0, &goOn},
                          Case{20, 0, &next}, Case{20, 100, &next}, Case{40, 100, &release}, Case{40, -1, &release},
                          Case{40, 0, &goOn}, Case{45, 0, &next}, Case{0, 80, nullptr}}) {
        onUi([&] {
            control->setCurrentStitchIndex(c.stitch);
            if (c.position) publishFootControl(*c.position);
        });
        UIF::CUIFWidget* shown = shownCard("stitchOutStop");
        if (shown == named("stitchOutColourStart")) shown = shownCard("stitchOutColourStart");
        if (shown == named("stitchOutMidway")) shown = shownCard("stitchOutMidway");
        if (c.say == nullptr) {
            // An empty card leaves its deck empty, and the deck around it too.
            EXPECT_EQ(shown, nullptr) << c.stitch;
            continue;
        }
        ASSERT_NE(shown, nullptr) << c.stitch;
        EXPECT_TRUE(hasLook(shown, c.say->look)) << c.stitch << " " << c.position.value_or(-2) << ": " << c.say->look;
        EXPECT_STREQ(shown->helpId(), c.say->page);
        const std::string words = wordsOf(shown);
        ASSERT_FALSE(words.empty()) << c.stitch;
        EXPECT_EQ(words.rfind(c.say->opening, 0), 0u) << c.stitch << ": " << words;
        EXPECT_TRUE(helpPageSays(c.say->page, words)) << words;
    }
}

// While the embroidery module is missing, the column under the warning marks says so instead of how
// to go on, before the design is begun too, in the words of its help page; once the module is
// announced attached again it says how to go on from the stitch, as before. Three designs of a
// colour each: the colours begin at stitches 0, 20 and 45.
TEST_F(EbyStitchOutWithDesigns, WhileTheModuleIsMissingTheStoppedStitchOutSaysToAttachIt) {
    UICEby::CUICEbyControl* control = app_->embroideryApp()->getControl();
    UICEby::CUICEbyCombinedDesign* design = app_->embroideryApp()->getCombinedDesign();
    onUi([&] { addThreeOneColourDesigns(*design); });
    showView(7);
    const auto publishModule = [&](bool attached) {
        onUi([&] {
            CCVI::CMsgCCVConditionItemStateChanged::CMsgCCVConditionItemStateChangedSender().send(
                CCVI::eAttachEmbroideryModule, attached, false);
        });
    };
    struct Case {
        int32_t stitch;
        bool attached;
        const char* look;  // none: the column stays empty
        const char* page;
    };
    for (const Case& c :
         {Case{27, false, "aspect_textModuleMissing", "stitch_out_module"},
          Case{27, true, "aspect_textStoppedMidwayGoOn", "stitch_out_stop"},
          Case{20, false, "aspect_textModuleMissing", "stitch_out_module"},
          Case{20, true, "aspect_textNextColourThread", "stitch_out_next_colour"},
          Case{0, false, "aspect_textModuleMissing", "stitch_out_module"}, Case{0, true, nullptr, nullptr}}) {
        onUi([&] { control->setCurrentStitchIndex(c.stitch); });
        publishModule(c.attached);
        UIF::CUIFWidget* shown = shownCard("stitchOutModule");
        if (shown == named("stitchOutStop")) shown = shownCard("stitchOutStop");
        if (shown == named("stitchOutColourStart")) shown = shownCard("stitchOutColourStart");
        if (shown == named("stitchOutMidway")) shown = shownCard("stitchOutMidway");
        if (c.look == nullptr) {
            EXPECT_EQ(shown, nullptr) << c.stitch;
            continue;
        }
        ASSERT_NE(shown, nullptr) << c.stitch << " " << c.attached;
        EXPECT_TRUE(hasLook(shown, c.look)) << c.stitch << " " << c.attached << ": " << c.look;
        EXPECT_STREQ(shown->helpId(), c.page);
        const std::string words = wordsOf(shown);
        ASSERT_FALSE(words.empty()) << c.stitch;
        EXPECT_EQ(words.rfind("Embroidery module missing:", 0) == 0, !c.attached) << words;
        EXPECT_TRUE(helpPageSays(c.page, words)) << words;
    }
}

// Under the colour list: "Next colour" with a colour's first stitch under the needle, the thread
// to change to; "Colour" once the colour is begun and at the design's first stitch, where no
// thread is changed. Each in the words of its help page's heading. Three designs of a colour
// each: the colours begin at stitches 0, 20 and 45.
TEST_F(EbyStitchOutWithDesigns, TheColourListIsNamedNextColourWhereItsThreadIsToBeChanged) {
    UICEby::CUICEbyControl* control = app_->embroideryApp()->getControl();
    UICEby::CUICEbyCombinedDesign* design = app_->embroideryApp()->getCombinedDesign();
    onUi([&] { addThreeOneColourDesigns(*design); });
    showView(7);
    struct Case {
        int32_t stitch;
        const char* look;
        const char* help;
        const char* heading;
    };
    for (const Case& c :
         {Case{0, "aspect_textColour", "w4983", "Colour"}, Case{3, "aspect_textColour", "w4983", "Colour"},
          Case{20, "aspect_textNextColour", "w5015", "Next colour"}, Case{27, "aspect_textColour", "w4983", "Colour"},
          Case{45, "aspect_textNextColour", "w5015", "Next colour"},
          Case{69, "aspect_textColour", "w4983", "Colour"}}) {
        onUi([&] { control->setCurrentStitchIndex(c.stitch); });
        UIF::CUIFWidget* shown = shownCard("colourStart");
        if (shown == named("colourStartNext")) shown = shownCard("colourStartNext");
        ASSERT_NE(shown, nullptr) << c.stitch;
        EXPECT_TRUE(hasLook(shown, c.look)) << c.stitch;
        EXPECT_STREQ(shown->helpId(), c.help) << c.stitch;
        std::vector<std::string> texts;
        collectShownTexts(shown, texts);
        EXPECT_EQ(texts, std::vector<std::string>{c.heading}) << c.stitch;
        std::ifstream in(std::string(TQX_SOURCE_DIR "/data/ui/pages/") + c.help + ".htm");
        const std::string page{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_NE(page.find(std::string("<p><b>") + c.heading + "</b></p>"), std::string::npos) << c.help;
    }
}

// The finished design's hoop view is named "Hoop" while the design lies inside the hoop, and by the
// heading of the page of a design beyond the hoop while it does not and the hoop's outline is red:
// one of the two names at a time, each following the design as it moves out and back.
TEST_F(EbyStitchOutWithDesigns, TheFinishedDesignsHoopViewIsNamedDesignBeyondTheHoopWhileItLiesBeyond) {
    UICEby::CUICEbyCombinedDesign* design = app_->embroideryApp()->getCombinedDesign();
    testsupport::TextStore hoops{testsupport::TextStore::kAuthored};
    HGD::CHoop::setPersistenceForTest(&hoops);
    onUi([&] {
        UICEby::CUICEbyModelHoop::getInstance()->selectHoop(2, true);
        addThreeOneColourDesigns(*design);
        design->moveDesignToHoopCenter(nullptr);
        design->selectDesign(0);
    });
    showView(15);
    std::ifstream in(TQX_SOURCE_DIR "/data/ui/pages/design_beyond_hoop.htm");
    const std::string page{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_NE(page.find("<p><b>Design beyond the hoop</b></p>"), std::string::npos);
    struct Case {
        int32_t dx;
        const char* name;
    };
    for (const Case& c : {Case{0, "Hoop"}, Case{100000, "Design beyond the hoop"}, Case{-100000, "Hoop"}}) {
        onUi([&] {
            if (c.dx != 0) design->applyTransformation(1, c.dx, 0);
        });
        // The title its model shows, the other kept off the screen.
        std::vector<std::string> texts;
        for (const char* title : {"twoViewsHoopTitle", "twoViewsBeyondHoop"})
            if (named(title)->isVisible()) collectShownTexts(named(title), texts);
        EXPECT_EQ(texts, std::vector<std::string>{c.name}) << c.dx;
    }
    HGD::CHoop::setPersistenceForTest(nullptr);
}

// The two design views of the sequence control differ only in position, style word and value;
// the skip dial binds knob 1 with 96 and knob 2 with 5000 units a rotation while shown.
TEST_F(EbyStitchOut, TheSequenceViewsDifferInPlaceStyleAndValueAndTheSkipDialHoldsBothKnobs) {
    UIF::CUIFWidget* left = named("sequenceLeftView");
    UIF::CUIFWidget* right = named("sequenceRightView");
    EXPECT_EQ(left->style() & ~0x0008, 0x1E00);
    EXPECT_EQ(right->style() & ~0x0008, 0x0E00);
    EXPECT_EQ(left->presentationModel(), right->presentationModel());
    EXPECT_STREQ(left->styleName(), right->styleName());
    EXPECT_EQ(left->width(), right->width());
    EXPECT_EQ(left->height(), right->height());
    showView(0);
    const auto idle1 = knob(1);
    const auto idle2 = knob(2);
    showView(23);
    ASSERT_EQ(shownCard("workDeck"), named("sequenceCard"));
    EXPECT_EQ(knob(1), std::make_pair(idle1.first + 1, 96.0f));
    EXPECT_EQ(knob(2), std::make_pair(idle2.first + 1, 5000.0f));
    showView(0);
    EXPECT_EQ(knob(1).first, idle1.first);
    EXPECT_EQ(knob(2).first, idle2.first);
}

// Card 15 always opens on its inner card 0; the move card binds the knobs to the design's
// moves, and each way out of it asks for the stitch position's check and then shows inner
// card 0.
TEST_F(EbyStitchOut, TheStitchOutOpensOnItsScreenAndLeavingTheMoveCardAsksForTheCheckFirst) {
    StitchOutRequests& log = requests();
    const int32_t item = CCVI::getConditionItemNumber("ValidEbyStitchPos");
    ASSERT_GT(item, 0);
    for (const char* way : {"moveBack", "moveEscape"}) {
        showView(7);
        ASSERT_EQ(shownCard("workDeck"), named("stitchOutCard"));
        EXPECT_EQ(shownCard("stitchOutDeck"), named("stitchOutMain"));
        const auto idle1 = knob(1);
        click(named("moveDesign"));
        ASSERT_EQ(shownCard("stitchOutDeck"), named("moveCard")) << way;
        EXPECT_EQ(knob(1), std::make_pair(idle1.first + 1, 100.0f)) << way;
        EXPECT_EQ(knob(2).second, 100.0f) << way;
        log.violations.clear();
        // The message goes out before the deck changes: it is sent by the first click action.
        onUi([&] { named(way)->performClickActions(); });
        EXPECT_EQ(log.violations.values(), std::vector<int32_t>{item}) << way;
        EXPECT_EQ(shownCard("stitchOutDeck"), named("stitchOutMain")) << way;
        EXPECT_EQ(knob(1).first, idle1.first) << way;
    }
    // Left on the move card, the screen comes back on inner card 0.
    click(named("moveDesign"));
    ASSERT_EQ(shownCard("stitchOutDeck"), named("moveCard"));
    showView(23);
    showView(7);
    EXPECT_EQ(shownCard("stitchOutDeck"), named("stitchOutMain"));
}

// Over the tool column the name of the tool last touched, also back from the move card; in help a
// touch on the name shows the tool's page. The skip tile, whose page names the running stitch-out,
// empties it, and so does the card's opening.
TEST_F(EbyStitchOut, TheToolColumnNamesTheToolLastTouched) {
    const auto name = [&] {
        UIF::CUIFValueModel* m = deck("sideToolName")->model();
        return m->value() - m->minimum();
    };
    const auto nameHelp = [&] {
        std::string id;
        onUi([&] { id = helpIdUnder(kit_.manager().thingAt(peg::PegPoint{675, 39})); });
        return id;
    };
    showView(7);
    EXPECT_EQ(deck("sideToolName")->currentCard(), nullptr);  // the empty card shows nothing
    click(named("basting"));
    EXPECT_EQ(name(), 1);
    EXPECT_EQ(nameHelp(), "w4597");
    click(named("resequence"));
    EXPECT_EQ(name(), 3);
    EXPECT_EQ(nameHelp(), "w4785");
    click(named("moveDesign"));
    ASSERT_EQ(shownCard("stitchOutDeck"), named("moveCard"));
    onUi([&] { named("moveBack")->performClickActions(); });
    EXPECT_EQ(name(), 2);
    EXPECT_EQ(nameHelp(), "w0415");
    ASSERT_NE(deck("sideToolName")->currentCard(), nullptr);
    onUi([&] { kit_.ticks(12); });
    const std::string references = TQX_SOURCE_DIR "/tests/ui/uickelto2/ref";
    EXPECT_TRUE(testsupport::matchesReference(references, "eby-view-7-named", kit_.screen(), {0, 0, 799, 479}));
    click(named("stitchOutSkip"));
    EXPECT_EQ(name(), 0);
    click(named("basting"));
    showView(23);
    showView(7);
    EXPECT_EQ(name(), 0);
}

// The change of stitch type: every way out applies or discards the edited values; the length
// editor shows while transformation 16 is on, and the dials bind their knobs while shown.
TEST_F(EbyStitchOut, TheStitchTypeDialogAppliesOrDiscardsOnEveryWayOut) {
    using Transformation = UICEby::CUICEbyCombinedDesign::CModelDesignTransformation;
    showView(24);
    ASSERT_EQ(shownCard("workDeck"), named("stitchTypeCard"));
    UIF::CUIFValueModel* onOff = deck("lengthDeck")->model();
    EXPECT_EQ(shownCard("lengthDeck"),
              onOff->value() == onOff->minimum() ? named("lengthInactive") : named("lengthActive"));
    // The dials bind their knobs while shown.
    showView(0);
    const auto idle1 = knob(1);
    const auto idle2 = knob(2);
    showView(24);
    EXPECT_EQ(knob(2).first, idle2.first + 1);
    EXPECT_EQ(knob(1).first, idle1.first + (shownCard("lengthDeck") == named("lengthActive") ? 1 : 0));
    // Each way out discards (three of them) or applies the values edited: without a design the
    // kinds' edited values go back to the design's own, and nothing is left pending.
    for (const char* way : {"stitchTypeCancel", "stitchTypeClose", "stitchTypeHome", "stitchTypeConfirm"}) {
        showView(24);
        auto* dial = dynamic_cast<Transformation*>(modelOf("valueDial"));
        ASSERT_NE(dial, nullptr);
        const float before = dial->value();
        onUi([&] { dial->setValue(before + 5); });
        // The minus button, the label and the dial share the edited value of their kind.
        EXPECT_EQ(dynamic_cast<Transformation*>(modelOf("valueMinus"))->value(), before + 5) << way;
        onUi([&] { named(way)->performClickActions(); });
        EXPECT_EQ(dial->value(), before) << way;
    }
    showView(0);
    EXPECT_EQ(knob(1).first, idle1.first);
    EXPECT_EQ(knob(2).first, idle2.first);
}

// Opened from the edit screen, each way out of the dialog applies or discards the edited values
// before it runs the window's action: a probe queued when the values change runs ahead of the
// action's event, while the dialog is still the control's view.
TEST_F(EbyStitchOut, TheStitchTypeDialogAppliesOrDiscardsBeforeItsWindowAction) {
    using Transformation = UICEby::CUICEbyCombinedDesign::CModelDesignTransformation;
    struct Probe : UIF::CUIFModelCB {
        std::function<void()> changed;
        void modelChanged() override { changed(); }
    };
    UICEby::CUICEbyControl* control = app_->embroideryApp()->getControl();
    testsupport::TextStore hoops{testsupport::TextStore::kAuthored};
    HGD::CHoop::setPersistenceForTest(&hoops);
    // Started on the choice of a design, whose escape goes to the edit screen.
    onUi([&] { control->start(); });
    onUi([&] { control->escape(); });
    HGD::CHoop::setPersistenceForTest(nullptr);
    ASSERT_EQ(std::string(control->getStateName()), "editDesign");
    const float edit = control->value();
    for (const char* way : {"stitchTypeCancel", "stitchTypeClose", "stitchTypeHome", "stitchTypeConfirm"}) {
        onUi([&] { app_->embroideryApp()->getChangeStitchSettingsAction()->perform(nullptr); });
        ASSERT_EQ(control->value(), 24.0f) << way;
        ASSERT_EQ(shownCard("workDeck"), named("stitchTypeCard")) << way;
        auto* dial = dynamic_cast<Transformation*>(modelOf("valueDial"));
        ASSERT_NE(dial, nullptr);
        const float before = dial->value();
        onUi([&] { dial->setValue(before + 5); });
        std::vector<float> viewsAtChange;
        Probe probe;
        probe.changed = [&] { threads_.post(ui_, [&] { viewsAtChange.push_back(control->value()); }); };
        onUi([&] {
            dial->addObserver(&probe);
            named(way)->performClickActions();
            dial->removeObserver(&probe);
        });
        EXPECT_EQ(dial->value(), before) << way;
        ASSERT_FALSE(viewsAtChange.empty()) << way;
        EXPECT_EQ(viewsAtChange.front(), 24.0f) << way;
        EXPECT_EQ(control->value(), edit) << way;
        EXPECT_EQ(std::string(control->getStateName()), "editDesign") << way;
    }
}

// The program may end on a card whose widgets bound the knobs: their items hold models of the
// combined design or actions of the control. The knobs drop them as they leave the map, before the
// sub-application and its design go (the fixture's end terminates the program).
class EbyStitchOutEnd : public EbyStitchOut, public ::testing::WithParamInterface<int32_t> {};

TEST_P(EbyStitchOutEnd, TheProgramEndsWithTheKnobsBoundByTheViewsCard) {
    const auto idle2 = knob(2);
    showView(GetParam());
    EXPECT_EQ(knob(2).first, idle2.first + 1);
    RootToken root;
    app_->deinitialize(root.take());
    threads_.drain();
    EXPECT_TRUE(root.done());
    EXPECT_EQ(knob(1).first, 0u);
    EXPECT_EQ(knob(2).first, 0u);
}

// The change of stitch type and the sequence control.
INSTANTIATE_TEST_SUITE_P(Views, EbyStitchOutEnd, ::testing::Values(24, 23));

// The stitch-out road's screens as reviewed: waiting for the hoop (view 10), the stitch-out
// screen (7), its progress (8), the sequence control (23), the design alert with OK only (16),
// the two views (15) and the offer to move the hoop to its threading position (14), each once its
// breadcrumb has slid in.
TEST_F(EbyStitchOut, TheStitchOutScreensLookAsReviewed) {
    const std::string references = TQX_SOURCE_DIR "/tests/ui/uickelto2/ref";
    for (int32_t view : {10, 7, 8, 23, 16, 15, 14}) {
        showView(view);
        onUi([&] { kit_.ticks(12); });
        EXPECT_TRUE(testsupport::matchesReference(references, "eby-view-" + std::to_string(view), kit_.screen(),
                                                  {0, 0, 799, 479}))
            << view;
    }
}

// The offer to move the hoop in the fonts the program draws in: its words and its keys' names in
// the room the program's fonts take, the threading key's name clear of the key.
class EbyStitchOutInProgramFonts : public EbyStitchOut {
private:
    ProgramFonts fonts_;
};

TEST_F(EbyStitchOutInProgramFonts, TheMoveToPositionBoxLooksAsReviewed) {
    showView(14);
    onUi([&] { kit_.ticks(12); });
    EXPECT_TRUE(testsupport::matchesReference(TQX_SOURCE_DIR "/tests/ui/uickelto2/ref", "eby-view-14-program-fonts",
                                              kit_.screen(), {0, 0, 799, 479}));
}

}  // namespace uickelto2_tests
