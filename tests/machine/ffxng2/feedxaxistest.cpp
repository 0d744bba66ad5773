// The fabric feed X handler with its authored configuration, the authored
// emulated machine, main drive and encoder windows; the shaft is turned by the
// hand wheel on a manual tick.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ffxi/cmsgffxcalibrate.h"
#include "ffxi/cmsgffxmovetopositionsteps.h"
#include "ffxi/cmsgffxsetcurrent.h"
#include "ffxi/cmsgffxsetmaxtraversingrangemm.h"
#include "ffxi/cmsgffxsetworkfeedmm.h"
#include "ffxi/cmsgffxworkfeedstatechanged.h"
#include "ffxng2/cffxhandler.h"
#include "support/stepperaxis.h"
#include "support/textstore.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "uhd/csteppercmdtriggerumsrestricted.h"
#include "ums/cdrive.h"
#include "ums/cwindowencodermanager.h"
#include "umsi/cmsgumsdrivestate.h"
#include "umsi/cmsgumspositionwindowreached.h"

namespace ffxng2_tests {

using FFXNG2::CFFXHandler;

namespace {

using testsupport::replacedOnce;

class FeedStates : public FFXI::CMsgFFXWorkFeedStateChanged::CMsgFFXWorkFeedStateChangedReceiver {
public:
    void onMsgFFXWorkFeedStateChanged(const FFXI::CMsgFFXWorkFeedStateChanged& m) override {
        seen.add(m.getWorkFeedSteps() ? *m.getWorkFeedSteps() : kNull);
    }
    static constexpr int32_t kNull = -99999;
    msgitest::Log<int32_t> seen;
};

// A turn() of the hand wheel passes the free-motion window (positions 40..99)
// and then the work-motion window (104..35).
class FeedXAxisTest : public testsupport::StepperAxisTest {
protected:
    FeedXAxisTest() : StepperAxisTest("stFabricFeedX") {}
    void SetUp() override {
        FFXI::CMsgFFXWorkFeedStateChanged::resetLastForTest();
        persistence_.texts[CFFXHandler::kClassName] = testsupport::authoredText("FFXNG2_CFFXHandler1.xml");
        StepperAxisTest::SetUp();
        if (HasFatalFailure()) return;
        ffx_ = threads_.thread("FFX", 20);
        threads_.runOn(ffx_, [&] {
            states_ = std::make_unique<FeedStates>();
            minTimes_ = std::make_unique<testsupport::WindowMinTimes>("FFX_");
        });
        threads_.drain();
        ASSERT_EQ(driveOutcome_.failed, 0);
    }
    void TearDown() override {
        threads_.runOn(ffx_, [&] {
            handler_.reset();
            states_.reset();
            minTimes_.reset();
        });
        StepperAxisTest::TearDown();
        FFXI::CMsgFFXWorkFeedStateChanged::resetLastForTest();
    }
    bool configure() {
        bool ok = false;
        threads_.runOn(ffx_, [&] {
            handler_ = std::make_unique<CFFXHandler>(ffx_);
            ok = handler_->readConfiguration(&persistence_);
        });
        threads_.drain();
        return ok;
    }
    void on(testsupport::FunctionRef fn) {
        threads_.runOn(ffx_, fn);
        threads_.drain();
    }
    std::vector<int32_t> states() { return states_->seen.values(); }
    std::vector<int32_t> statesSince(size_t before) {
        const std::vector<int32_t> all = states();
        return std::vector<int32_t>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    }
    // Configured and calibrated: the calibration waits for the free-motion window.
    void calibrated() {
        ASSERT_TRUE(configure());
        on([&] { handler_->calibrate(0); });
        machine_->step(10);
        ASSERT_EQ(states(), std::vector<int32_t>{FeedStates::kNull});
        turn();
        ASSERT_EQ(states(), (std::vector<int32_t>{FeedStates::kNull, 0}));
    }
    // The mm of a stroke of n half steps.
    static float mm(int32_t n) { return static_cast<float>(n) * 2.16f / 96.0f; }

    OMThread* ffx_ = nullptr;
    testsupport::TextStore persistence_;
    std::unique_ptr<FeedStates> states_;
    std::unique_ptr<testsupport::WindowMinTimes> minTimes_;
    std::unique_ptr<CFFXHandler> handler_;
};

}  // namespace

TEST_F(FeedXAxisTest, TheCalibrationWaitsForTheFreeWindowAndEndsAtTheEmulatedEndStop) {
    calibrated();
    // The emulated end stop equals the position after calibration: both agree.
    EXPECT_NEAR(emulatedSteps(), handler_->getPosition(), 0.5);
    EXPECT_FALSE(handler_->isCalibrating());
    EXPECT_EQ(FFXI::CMsgFFXWorkFeedStateChanged::mmToSteps(1.08), 48);
}

TEST_F(FeedXAxisTest, AWorkFeedRunsCentredOnZeroAsAFreeAndAWorkMotion) {
    calibrated();
    struct Case {
        int32_t stroke;
        std::vector<int32_t> announced;
    };
    for (const Case& c : {Case{5, {-2, 3}}, Case{-5, {2, -3}}, Case{0, {0, 0}}}) {
        const size_t before = states().size();
        send<FFXI::CMsgFFXSetWorkFeedMm::CMsgFFXSetWorkFeedMmSender>(mm(c.stroke));
        wheel(0.5);  // the free motion to the start
        EXPECT_EQ(statesSince(before), std::vector<int32_t>{c.announced[0]}) << c.stroke;
        wheel(0.75);  // the work motion over the stroke
        wheel(0.0);
        EXPECT_EQ(statesSince(before), c.announced) << c.stroke;
        EXPECT_NEAR(emulatedSteps(), c.announced[1], 0.5) << c.stroke;
    }
    // Standing at 0 after a stroke that ended at 0: nothing moves, nothing is announced.
    const size_t before = states().size();
    send<FFXI::CMsgFFXSetWorkFeedMm::CMsgFFXSetWorkFeedMmSender>(0.0f);
    {
        testsupport::TraceCapture capture;
        send<FFXI::CMsgFFXSetWorkFeedMm::CMsgFFXSetWorkFeedMmSender>(std::nanf(""));
        EXPECT_TRUE(capture.contains("not a finite number"));
    }
    turn();
    EXPECT_EQ(states().size(), before);
}

TEST_F(FeedXAxisTest, AWindowBoundMoveReturnsToZeroAndAnUrgentMoveStays) {
    calibrated();
    using Move = FFXI::CMsgFFXMoveToPositionSteps::CMsgFFXMoveToPositionStepsSender;
    send<Move>(40, 0);
    turn();
    EXPECT_EQ(states(), (std::vector<int32_t>{FeedStates::kNull, 0, 40, 0}));
    send<Move>(40, 1);
    machine_->step(10);
    EXPECT_EQ(states().back(), 40);
    turn();
    EXPECT_EQ(states().back(), 40);
    EXPECT_NEAR(emulatedSteps(), 40.0, 0.5);
    // A move to where it stands moves nothing and tells the position again, so that its requester ends.
    const size_t count = states().size();
    send<Move>(40, 1);
    machine_->step(10);
    EXPECT_EQ(states().size(), count + 1);
    EXPECT_EQ(states().back(), 40);
    EXPECT_NEAR(emulatedSteps(), 40.0, 0.5);
}

TEST_F(FeedXAxisTest, WhileTheCurrentIsOffRequestsOnlyRecordTheirTarget) {
    calibrated();
    auto current = [&](int32_t setting) { send<FFXI::CMsgFFXSetCurrent::CMsgFFXSetCurrentSender>(setting); };
    current(1);
    EXPECT_TRUE(handler_->isCurrentOff());
    const size_t count = states().size();
    send<FFXI::CMsgFFXMoveToPositionSteps::CMsgFFXMoveToPositionStepsSender>(40, 1);
    send<FFXI::CMsgFFXCalibrate::CMsgFFXCalibrateSender>(1);
    turn();
    EXPECT_FALSE(handler_->isCalibrating());
    EXPECT_NEAR(emulatedSteps(), 0.0, 0.5);
    EXPECT_EQ(states().size(), count);
    // On again: the calibration waits for the free window and ends at the recorded target.
    current(0);
    EXPECT_FALSE(handler_->isCurrentOff());
    turn();
    EXPECT_EQ(states().back(), 40);
    EXPECT_NEAR(emulatedSteps(), 40.0, 0.5);
}

TEST_F(FeedXAxisTest, TheLargestStrokeSetsBothWindowsMinimumTimes) {
    calibrated();
    auto stroke = [&](float mm) {
        const size_t before = minTimes_->seen.size();
        send<FFXI::CMsgFFXSetMaxTraversingRangeMm::CMsgFFXSetMaxTraversingRangeMmSender>(-1.0f, 1.0f, mm);
        const auto all = minTimes_->seen.values();
        return std::vector<std::pair<std::string, uint32_t>>(all.begin() + before, all.end());
    };
    const auto small = stroke(mm(10));
    ASSERT_EQ(small.size(), 2u);
    EXPECT_EQ(small[0].first, "FFX_FreeMotion");
    EXPECT_EQ(small[1].first, "FFX_WorkMotion");
    // The transport is slower than the return.
    EXPECT_GT(small[1].second, small[0].second);
    const auto large = stroke(mm(96));
    ASSERT_EQ(large.size(), 2u);
    EXPECT_GT(large[0].second, small[0].second);
    // Beyond the tables: the time of their largest step count; not a number: ignored.
    const auto beyond = stroke(50.0f);
    ASSERT_EQ(beyond.size(), 2u);
    EXPECT_GT(beyond[0].second, large[0].second);
    EXPECT_TRUE(stroke(-50.0f).empty());  // the same times again: not sent again
    testsupport::TraceCapture capture;
    EXPECT_TRUE(stroke(std::nanf("")).empty());
}

TEST_F(FeedXAxisTest, ABrokenConfigurationFailsReadConfiguration) {
    const std::string text = testsupport::authoredText("FFXNG2_CFFXHandler1.xml");
    struct Case {
        const char* what;
        std::string text;
    };
    const std::vector<Case> cases{
        {"equal ends in steps", replacedOnce(text, "<DeviceUnitRangeMax>48 ", "<DeviceUnitRangeMax>-48 ")},
        {"equal ends in mm", replacedOnce(text, "<LogicalUnitRangeMax>1.08 ", "<LogicalUnitRangeMax>-1.08 ")},
        {"no CurrentOff strategy",
         replacedOnce(text, "<StrategyName>CurrentOff</StrategyName>", "<StrategyName>Other</StrategyName>")},
        {"no DefaultWork strategy",
         replacedOnce(text, "<StrategyName>DefaultWork</StrategyName>", "<StrategyName>Other</StrategyName>")},
    };
    for (const Case& c : cases) {
        testsupport::TraceCapture capture;
        persistence_.texts[CFFXHandler::kClassName] = c.text;
        EXPECT_FALSE(configure()) << c.what;
        on([&] { handler_.reset(); });
    }
    EXPECT_TRUE(states().empty());
}

// A move beyond the axis's travel (its step range, -48 to 48) is refused with one Error line and
// leaves the target as it was; the ends of the range move. The orderly end's stop drops a move that
// waits for its window.
TEST_F(FeedXAxisTest, AMoveBeyondTheTravelIsRefusedAndTheStopDropsAWaitingMove) {
    calibrated();
    using Move = FFXI::CMsgFFXMoveToPositionSteps::CMsgFFXMoveToPositionStepsSender;
    for (const int32_t target : {49, -49, INT32_MAX, INT32_MIN}) {
        SCOPED_TRACE(target);
        const size_t count = states().size();
        testsupport::TraceCapture capture;
        send<Move>(target, 1);
        machine_->step(10);
        EXPECT_EQ(capture.count("/Error/"), 1) << capture.text();
        EXPECT_TRUE(capture.contains("CMsgFFXMoveToPositionSteps refused: PositionSteps " + std::to_string(target) +
                                     " lies beyond the axis's travel of -48 to 48 steps"))
            << capture.text();
        EXPECT_EQ(states().size(), count);
    }
    send<Move>(48, 1);
    machine_->step(10);
    EXPECT_EQ(states().back(), 48);
    send<Move>(-48, 1);
    machine_->step(10);
    EXPECT_EQ(states().back(), -48);
    const size_t count = states().size();
    send<Move>(40, 0);
    on([&] { handler_->stop(); });
    turn();
    EXPECT_EQ(states().size(), count);
}

// A work feed whose stroke leaves the axis's travel at its start or its end is refused with one
// Error line and moves nothing; the stroke of the whole travel runs from one end to the other.
TEST_F(FeedXAxisTest, AWorkFeedWhoseStrokeLeavesTheTravelIsRefused) {
    calibrated();
    using Feed = FFXI::CMsgFFXSetWorkFeedMm::CMsgFFXSetWorkFeedMmSender;
    for (const float feed : {mm(97), mm(-97), 1.0e7f}) {
        SCOPED_TRACE(feed);
        const size_t count = states().size();
        testsupport::TraceCapture capture;
        send<Feed>(feed);
        turn();
        EXPECT_EQ(capture.count("/Error/"), 1) << capture.text();
        EXPECT_TRUE(capture.contains("CMsgFFXSetWorkFeedMm refused: FeedMm " + std::to_string(feed) +
                                     " lies beyond the axis's travel of -48 to 48 steps"))
            << capture.text();
        EXPECT_EQ(states().size(), count);
    }
    const size_t before = states().size();
    send<Feed>(mm(96));
    wheel(0.5);
    wheel(0.75);
    wheel(0.0);
    EXPECT_EQ(statesSince(before), (std::vector<int32_t>{-48, 48}));
}

}  // namespace ffxng2_tests
