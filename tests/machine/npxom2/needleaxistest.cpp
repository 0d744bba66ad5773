// The needle position X handler with its authored configuration, the authored
// emulated machine, main drive and encoder windows on a manual tick.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "npxi/cmsgnpxmovetopositionsteps.h"
#include "npxi/cmsgnpxsetcurrent.h"
#include "npxi/cmsgnpxsetmaxtraversingrangemm.h"
#include "npxi/cmsgnpxstatechanged.h"
#include "npxom2/cnpxhandler.h"
#include "npxom2/csteppercmdtriggerthickness.h"
#include "npxom2/npxom2registration.h"
#include "support/stepperaxis.h"
#include "support/textstore.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "uhd/csteppercmdtriggerumsrestricted.h"
#include "ums/cdrive.h"
#include "ums/cwindowencodermanager.h"
#include "umsi/cmsgumsdrivestate.h"
#include "umsi/cmsgumspositionwindowreached.h"

namespace npxom2_tests {

using NPXOM2::CNPXHandler;

namespace {

using testsupport::replacedOnce;

class States : public NPXI::CMsgNPXStateChanged::CMsgNPXStateChangedReceiver {
public:
    void onMsgNPXStateChanged(const NPXI::CMsgNPXStateChanged& m) override {
        // A state without a position is logged as kNull, so that the order of unknown and known
        // positions can be compared in one list. The value lies far outside the travel of -90 to
        // 90 steps and cannot be mistaken for a position.
        seen.add(m.getPositionSteps() ? *m.getPositionSteps() : kNull);
    }
    static constexpr int32_t kNull = -99999;
    msgitest::Log<int32_t> seen;
};

// Adds the needle position handler, on its own NPX thread, to the stepper axis fixture with its
// emulated motor, main drive and windows. SetUp does not build the handler: a test may first
// change the configuration text in persistence_, then call configure(), and calibrate before it
// asks for moves.
class NeedleAxisTest : public testsupport::StepperAxisTest {
protected:
    NeedleAxisTest() : StepperAxisTest("stNeedlePositionX") {}
    void SetUp() override {
        static const bool registered = [] {
            NPXOM2::registerCreators();
            return true;
        }();
        (void)registered;
        // The last state is kept statically and is also used for conversions, so a mapping left by
        // an earlier test must not be visible here.
        NPXI::CMsgNPXStateChanged::resetLastForTest();
        persistence_.texts[CNPXHandler::kClassName] = testsupport::authoredText("NPXOM2_CNPXHandler1.xml");
        StepperAxisTest::SetUp();
        // An ASSERT that fails in the base's SetUp returns only from that function. Without this
        // check the lines below would go on with a half-built fixture.
        if (HasFatalFailure()) return;
        npx_ = threads_.thread("NPX", 20);
        threads_.runOn(npx_, [&] {
            states_ = std::make_unique<States>();
            minTimes_ = std::make_unique<testsupport::WindowMinTimes>("NPX_");
        });
        threads_.drain();
        ASSERT_EQ(driveOutcome_.failed, 0);
    }
    void TearDown() override {
        // The handler, the log and the window watch are released on the NPX thread, where they
        // were built, while the base's threads and machine are still there.
        threads_.runOn(npx_, [&] {
            handler_.reset();
            states_.reset();
            minTimes_.reset();
        });
        StepperAxisTest::TearDown();
        NPXI::CMsgNPXStateChanged::resetLastForTest();
    }
    bool configure() {
        bool ok = false;
        threads_.runOn(npx_, [&] {
            // The assignment builds the new handler before it destroys an old one. A test that
            // configures more than once therefore resets handler_ first, so that two handlers do
            // not exist side by side.
            handler_ = std::make_unique<CNPXHandler>(npx_);
            ok = handler_->readConfiguration(&persistence_);
        });
        threads_.drain();
        return ok;
    }
    void on(testsupport::FunctionRef fn) {
        threads_.runOn(npx_, fn);
        threads_.drain();
    }
    // One tick of 10 ms: the framework's, then the emulator's.
    void step() { machine_->step(1); }
    // 20 ticks are 200 ms, enough for the calibration and for the moves of these tests to end.
    void settle(int ticks = 20) { machine_->step(ticks); }
    // Behavior 1 moves at once, behavior 0 waits for the shaft to enter the window of the trigger.
    void sendSteps(int32_t steps, int32_t behavior) {
        send<NPXI::CMsgNPXMoveToPositionSteps::CMsgNPXMoveToPositionStepsSender>(steps, behavior);
    }
    // Configured and calibrated with the shaft at rest at 0.
    void calibrated() {
        // The ASSERTs here leave only this helper; the test that called it goes on after a
        // failure. The expected log is the unknown position from the configuration followed by 0
        // from the calibration.
        ASSERT_TRUE(configure());
        on([&] { handler_->calibrate(0); });
        settle();
        ASSERT_EQ(states_->seen.values(), (std::vector<int32_t>{States::kNull, 0}));
    }

    OMThread* npx_ = nullptr;
    testsupport::TextStore persistence_;
    std::unique_ptr<States> states_;
    std::unique_ptr<testsupport::WindowMinTimes> minTimes_;
    std::unique_ptr<CNPXHandler> handler_;
};

}  // namespace

TEST_F(NeedleAxisTest, ConfigurationAnnouncesNoPositionAndCalibrationEndsAtTheRequestedTarget) {
    ASSERT_TRUE(configure());
    EXPECT_EQ(states_->seen.values(), std::vector<int32_t>{States::kNull});
    EXPECT_EQ(handler_->getTrigger()->getWindowName(), "NPX_MoveThin");
    EXPECT_EQ(handler_->getMaxSteps(), 220);
    // The shaft rests at 0, inside the thin-fabric window: the calibration runs at once.
    on([&] { handler_->calibrate(0); });
    settle();
    EXPECT_EQ(states_->seen.values(), (std::vector<int32_t>{States::kNull, 0}));
    // The emulated end stop equals the position after calibration: both agree.
    EXPECT_NEAR(emulatedSteps(), handler_->getPosition(), 0.5);
    auto last = NPXI::CMsgNPXStateChanged::getLastMessage();
    ASSERT_TRUE(last);
    // The conversion takes its mapping from the announced state: 180 steps over 9 mm are 20 steps
    // per mm, so 2.0 mm are 40 steps.
    EXPECT_EQ(NPXI::CMsgNPXStateChanged::mmToSteps(2.0), 40);
}

TEST_F(NeedleAxisTest, AnUrgentMoveRunsAtOnceAndARepeatedTargetIsIgnored) {
    calibrated();
    sendSteps(40, 1);
    settle();
    EXPECT_EQ(states_->seen.values().back(), 40);
    EXPECT_NEAR(emulatedSteps(), 40.0, 0.5);
    // The number of announcements is compared, not the position: a repeated move to 40 would end
    // at 40 as well and could not be told apart by its last value.
    const size_t count = states_->seen.values().size();
    sendSteps(40, 1);
    settle();
    EXPECT_EQ(states_->seen.values().size(), count);
}

TEST_F(NeedleAxisTest, AWindowBoundMoveWaitsForTheShaftToPassTheWindow) {
    calibrated();
    // Turn the shaft until the needle is in the fabric (outside every NPX_Move window).
    threads_.runOn(ums_, [&] { mainDrive_->drive().setSpeed(300, 0); });
    // One counter limits all three loops, at 100, 200 and 400 ticks in total, so a shaft that does
    // not turn ends in a failed check and not in an endless loop. First a window is awaited and
    // then its end, which puts the request just behind a window, with the next one still to come.
    int guard = 0;
    while (!handler_->getTrigger()->isInWindow() && guard++ < 100) step();
    while (handler_->getTrigger()->isInWindow() && guard++ < 200) step();
    ASSERT_FALSE(handler_->getTrigger()->isInWindow());
    sendSteps(-60, 0);
    EXPECT_NEAR(emulatedSteps(), 0.0, 0.5);
    EXPECT_EQ(states_->seen.values().back(), 0);
    while (states_->seen.values().back() != -60 && guard++ < 400) step();
    // The loop also ends when the counter runs out, so the target is checked again here.
    EXPECT_EQ(states_->seen.values().back(), -60);
    EXPECT_NEAR(emulatedSteps(), -60.0, 0.5);
}

TEST_F(NeedleAxisTest, ATargetAskedForWhileTheCurrentIsOffIsReachedAfterSwitchingItOn) {
    calibrated();
    // The setting counts the other way round from what one might expect: 1 switches the current
    // off, 0 switches it on. The ticks afterwards give a held-back move the time to run.
    auto current = [&](int32_t setting) {
        threads_.runOn(ums_, [&] {
            NPXI::CMsgNPXSetCurrent::CMsgNPXSetCurrentSender sender;
            sender.send(setting);
        });
        threads_.drain();
        settle();
    };
    current(1);
    EXPECT_TRUE(handler_->isCurrentOff());
    sendSteps(30, 1);
    settle();
    // The request is kept but not carried out. Switching the current on below reaches 30 without a
    // second request.
    EXPECT_NE(states_->seen.values().back(), 30);
    current(0);
    EXPECT_FALSE(handler_->isCurrentOff());
    EXPECT_EQ(states_->seen.values().back(), 30);
    EXPECT_NEAR(emulatedSteps(), 30.0, 0.5);
}

TEST_F(NeedleAxisTest, TheLargestStrokeSetsTheWindowsMinimumTime) {
    calibrated();
    // Returns the last minimum time announced for an NPX_ window, in microseconds, or 0 if there
    // was none. A stroke that is ignored returns the earlier time again, which is why the last
    // check counts the messages.
    auto stroke = [&](float mm) {
        threads_.runOn(ums_, [&] {
            NPXI::CMsgNPXSetMaxTraversingRangeMm::CMsgNPXSetMaxTraversingRangeMmSender sender;
            sender.send(-4.5f, 4.5f, mm);
        });
        threads_.drain();
        return minTimes_->seen.values().empty() ? 0u : minTimes_->seen.values().back().second;
    };
    // 9 mm are 180 steps and 4 mm are 80 steps; the shorter swing needs less time, so the window
    // may be passed faster.
    const uint32_t nine = stroke(9.0f);
    const uint32_t four = stroke(4.0f);
    // The authored ramp: a 9 mm swing about 40 ms, a 4 mm swing about 18 ms.
    EXPECT_NEAR(nine, 40000u, 4000u);
    EXPECT_NEAR(four, 18000u, 2000u);
    // Beyond the range: the time of the largest step count; not a number: ignored.
    EXPECT_GE(stroke(1000.0f), nine);
    const size_t count = minTimes_->seen.values().size();
    stroke(std::nanf(""));
    EXPECT_EQ(minTimes_->seen.values().size(), count);
}

TEST_F(NeedleAxisTest, TheRampNearAnEndStopIsReduceSwing) {
    // The travel is widened to 0 to 400 steps, so that a position can be near one end and far from
    // the other. The text has to be in the store before configure() reads it.
    persistence_.texts[CNPXHandler::kClassName] =
        replacedOnce(replacedOnce(testsupport::authoredText("NPXOM2_CNPXHandler1.xml"), "<DeviceUnitRangeMin>-90 ",
                                  "<DeviceUnitRangeMin>0 "),
                     "<DeviceUnitRangeMax>90 ", "<DeviceUnitRangeMax>400 ");
    ASSERT_TRUE(configure());
    struct Case {
        int32_t current, target;
        bool reduce;
    };
    // Both the current and the target position must be near the same end. 390 and 395 are 10 and 5
    // steps from 400; 379 is 21 steps away and already too far. At the lower end 15 still counts
    // as near, but a target of 30 does not.
    for (const Case& c : {Case{390, 395, true}, Case{379, 395, false}, Case{15, 5, true}, Case{15, 30, false}}) {
        on([&] {
            // The pointers are compared, so the strategy must be the very object and not merely
            // one with the same ramp.
            const bool reduce =
                handler_->chooseRampStrategy(c.current, c.target).get() == handler_->getReduceSwing().get();
            EXPECT_EQ(reduce, c.reduce) << c.current << " -> " << c.target;
        });
    }
}

TEST_F(NeedleAxisTest, TheThicknessSelectsTheWindowByUpperEnds) {
    auto table = [&](const std::vector<std::tuple<std::string, float, float>>& rows) {
        std::string text = "<StepperCmdTriggerThickness>\n";
        for (const auto& [window, min, max] : rows)
            text += "<Element v=\"CStepperCmdTriggerThickness\"><UMSWindow>" + window +
                    "</UMSWindow><FabricThicknessMin>" + std::to_string(min) +
                    "</FabricThicknessMin><FabricThicknessMax>" + std::to_string(max) +
                    "</FabricThicknessMax></Element>\n";
        const std::string authoredText = testsupport::authoredText("NPXOM2_CNPXHandler1.xml");
        // The text up to the opening tag is kept, and the new table brings its own opening tag.
        // The closing tag comes from the authored text, since the second part starts at it.
        const auto from = authoredText.find("<StepperCmdTriggerThickness>");
        const auto to = authoredText.find("</StepperCmdTriggerThickness>");
        persistence_.texts[CNPXHandler::kClassName] = authoredText.substr(0, from) + text + authoredText.substr(to);
    };
    // A newly selected window can be pending before the trigger takes it over. The pending name is
    // therefore preferred, and the current one is used only when nothing is pending.
    auto window = [&](float thickness) {
        std::string name;
        on([&] {
            handler_->selectThicknessWindow(thickness);
            name = handler_->getTrigger()->getPendingWindowName().empty()
                       ? handler_->getTrigger()->getWindowName()
                       : handler_->getTrigger()->getPendingWindowName();
        });
        return name;
    };
    // Given unsorted: sorted by the lower end at configuration.
    table({{"NPX_MoveThick", 3.0f, 10.0f}, {"NPX_MoveThin", 0.0f, 1.0f}, {"NPX_MoveMedium", 1.0f, 3.0f}});
    ASSERT_TRUE(configure());
    EXPECT_EQ(handler_->getTrigger()->getWindowName(), "NPX_MoveThin");
    EXPECT_EQ(window(2.0f), "NPX_MoveMedium");
    EXPECT_EQ(window(1.0f), "NPX_MoveMedium");  // within the selected row
    // 5.0 lies outside the medium row of 1.0 to 3.0, so the rows are scanned again.
    EXPECT_EQ(window(5.0f), "NPX_MoveThick");
    // Back to the thin row, so that the next call asks for 1.0 from the other side. Rows include
    // both ends and the selected row is kept while it fits: 1.0 gave the medium window above and
    // gives the thin one now.
    EXPECT_EQ(window(0.5f), "NPX_MoveThin");
    EXPECT_EQ(window(1.0f), "NPX_MoveThin");
    // Thicker than every row: the row with the largest upper end stays.
    testsupport::TraceCapture capture;
    EXPECT_EQ(window(50.0f), "NPX_MoveThick");
    // NaN belongs to no row and leaves the selection as it was.
    EXPECT_EQ(window(std::nanf("")), "NPX_MoveThick");

    // The scan looks at upper ends only.
    on([&] { handler_.reset(); });
    table({{"NPX_MoveThick", 2.0f, 5.0f}, {"NPX_MoveThin", 0.0f, 1.0f}});
    ASSERT_TRUE(configure());
    // 1.5 lies in the gap between the rows. The thin row ends at 1.0, below it; the thick row ends
    // at 5.0 and is taken, although it begins only at 2.0.
    EXPECT_EQ(window(1.5f), "NPX_MoveThick");
}

TEST_F(NeedleAxisTest, ABrokenConfigurationFailsReadConfiguration) {
    const std::string text = testsupport::authoredText("NPXOM2_CNPXHandler1.xml");
    const auto from = text.find("<StepperCmdTriggerThickness>");
    const auto to = text.find("</StepperCmdTriggerThickness>");
    struct Case {
        const char* what;
        std::string text;
    };
    // Each text differs from the authored one in a single place, so a failure can be traced to
    // that place. Equal ends leave no ratio between steps and mm, an empty table leaves no window
    // to choose, and the last text has no strategy under the name Default.
    const std::vector<Case> cases{
        {"equal ends in steps", replacedOnce(text, "<DeviceUnitRangeMax>90 ", "<DeviceUnitRangeMax>-90 ")},
        {"equal ends in mm", replacedOnce(text, "<LogicalUnitRangeMax>4.5 ", "<LogicalUnitRangeMax>-4.5 ")},
        {"empty thickness table", text.substr(0, from) + "<StepperCmdTriggerThickness>\n" + text.substr(to)},
        {"no Default strategy",
         replacedOnce(text, "<StrategyName>Default</StrategyName>", "<StrategyName>Other</StrategyName>")},
    };
    for (const Case& c : cases) {
        testsupport::TraceCapture capture;
        persistence_.texts[CNPXHandler::kClassName] = c.text;
        EXPECT_FALSE(configure()) << c.what;
        // The failed handler is removed on its own thread before the next case builds another.
        on([&] { handler_.reset(); });
    }
    // The unknown position that a good configuration announces is missing too: a configuration
    // that fails announces nothing at all.
    EXPECT_TRUE(states_->seen.values().empty());
}

}  // namespace npxom2_tests
