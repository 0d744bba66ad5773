// The fabric feed Y handler with its authored configuration, parameter group
// and adjustment table, the authored emulated machine, main drive and encoder
// windows; the shaft is turned by the hand wheel on a manual tick.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ffyi/cmsgffycalibrate.h"
#include "ffyi/cmsgffymovetopositionsteps.h"
#include "ffyi/cmsgffysetcurrent.h"
#include "ffyi/cmsgffysetmaxtraversingrangemm.h"
#include "ffyi/cmsgffysetworkfeedmm.h"
#include "ffyi/cmsgffystepperstrategy.h"
#include "ffyi/cmsgffyworkfeedstatechanged.h"
#include "ffyom2/cffyhandler.h"
#include "maci/cmsgmacsystemmodechanged.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pari/iparamsetstore.h"
#include "pdu/pduregistration.h"
#include "pfe/cexpression.h"
#include "support/stepperaxis.h"
#include "support/textstore.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "uhd/csteppercmdtriggerumsrestricted.h"
#include "ums/cdrive.h"
#include "ums/cwindowencodermanager.h"
#include "umsi/cmsgumsdrivestate.h"
#include "umsi/cmsgumspositionsetmaxspeed.h"
#include "umsi/cmsgumspositionsetminwindowtime.h"
#include "umsi/cmsgumspositionwindowreached.h"

namespace ffyom2_tests {

using FFYOM2::CFFYHandler;

namespace {

using testsupport::replacedOnce;

// What the axis says and what the main drive is told.
class YWatch : public FFYI::CMsgFFYWorkFeedStateChanged::CMsgFFYWorkFeedStateChangedReceiver,
               public UMSI::CMsgUMSPositionSetMinWindowTime::CMsgUMSPositionSetMinWindowTimeReceiver,
               public UMSI::CMsgUMSPositionSetMaxSpeed::CMsgUMSPositionSetMaxSpeedReceiver {
public:
    void onMsgFFYWorkFeedStateChanged(const FFYI::CMsgFFYWorkFeedStateChanged& m) override {
        // A state without steps is logged as kNull instead of being skipped, so the tests can
        // count it and see its place in the order.
        states.add(m.getWorkFeedSteps() ? *m.getWorkFeedSteps() : kNull);
        mms.add(m.getWorkFeedMm() ? *m.getWorkFeedMm() : kNull);
    }
    void onMsgUMSPositionSetMinWindowTime(const UMSI::CMsgUMSPositionSetMinWindowTime& m) override {
        // Keeps the windows whose name starts with "FFY_"; minimum times for other windows would
        // upset the counts.
        if (m.getWindowName().rfind("FFY_", 0) == 0)
            windows.add(m.getWindowName() + " " + std::to_string(m.getMinTimeUs()));
    }
    void onMsgUMSPositionSetMaxSpeed(const UMSI::CMsgUMSPositionSetMaxSpeed& m) override {
        // The cast drops the fraction, so a limit of 733.9 rpm is logged as 733.
        if (m.getWindowName() == "FFY_SpeedLimit") limits.add(static_cast<int32_t>(m.getSpeedRpm()));
    }
    // Lies far outside the -100 to 100 steps and -5 to 5 mm of the axis, so it can't be mistaken
    // for a position in either log.
    static constexpr int32_t kNull = -99999;
    msgitest::Log<int32_t> states;
    msgitest::Log<double> mms;
    msgitest::Log<std::string> windows;
    msgitest::Log<int32_t> limits;
};

// A turn() of the hand wheel passes "FFY_Enable" (positions 40..99).
class FeedYAxisTest : public testsupport::StepperAxisTest {
protected:
    FeedYAxisTest() : StepperAxisTest("stFabricFeedY") {}
    void SetUp() override {
        // A static local is initialised once per process, so the creators are registered once
        // however many tests use the fixture.
        static const bool registered = [] {
            PDU::registerCreators();
            return true;
        }();
        (void)registered;
        FFYI::CMsgFFYWorkFeedStateChanged::resetLastForTest();
        // The assignment replaces the whole map, so a text changed or erased by a test doesn't
        // reach the next one.
        store_.texts = {{"FFYOM2_CFFYHandler", testsupport::authoredText("FFYOM2_CFFYHandler1.xml")},
                        {"CFFYStepperAdjustment", testsupport::authoredText("CFFYStepperAdjustment1.xml")},
                        {"FFY", testsupport::authoredText("FFY1.xml")}};
        PARI::IParamSetStore::setInstance(&store_);
        StepperAxisTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone; without this check
        // the setup would go on with a half-built fixture.
        if (HasFatalFailure()) return;
        ffy_ = threads_.thread("FFY", 20);
        // The watch is created and destroyed on the FFY thread, the one the handler lives on too.
        threads_.runOn(ffy_, [&] { watch_ = std::make_unique<YWatch>(); });
        threads_.drain();
        ASSERT_EQ(driveOutcome_.failed, 0);
    }
    void TearDown() override {
        // Handler and watch go first, on their own thread, while the store and the base fixture's
        // threads still exist.
        threads_.runOn(ffy_, [&] {
            handler_.reset();
            watch_.reset();
        });
        // The store is a member of the fixture, so the global pointer must be withdrawn before the
        // fixture is gone.
        PARI::IParamSetStore::setInstance(nullptr);
        StepperAxisTest::TearDown();
        FFYI::CMsgFFYWorkFeedStateChanged::resetLastForTest();
    }
    // Builds a new handler on its thread and returns what readConfiguration said. The drain lets
    // the messages caused by it arrive before the caller looks at the logs.
    bool configure() {
        bool ok = false;
        threads_.runOn(ffy_, [&] {
            handler_ = std::make_unique<CFFYHandler>(ffy_);
            ok = handler_->readConfiguration(&store_);
        });
        threads_.drain();
        return ok;
    }
    void on(testsupport::FunctionRef fn) {
        threads_.runOn(ffy_, fn);
        threads_.drain();
    }
    void feed(float mm) { send<FFYI::CMsgFFYSetWorkFeedMm::CMsgFFYSetWorkFeedMmSender>(mm); }
    void range(float lower, float upper, float stroke) {
        send<FFYI::CMsgFFYSetMaxTraversingRangeMm::CMsgFFYSetMaxTraversingRangeMmSender>(lower, upper, stroke);
    }
    std::vector<int32_t> states() { return watch_->states.values(); }
    // Must come first in a test, as it expects exactly the empty state from the configuration and
    // the 0 from the calibration in the log. Its ASSERTs leave this helper, not the test that
    // calls it.
    void calibrated() {
        ASSERT_TRUE(configure());
        on([&] { handler_->calibrate(0); });
        turn();
        ASSERT_EQ(states(), (std::vector<int32_t>{YWatch::kNull, 0}));
    }
    // A null ramp gives an empty name, so a comparison fails with a readable text instead of
    // following a null pointer.
    std::string rampOf(const IOPI::CStepperRampStrategyPtr& ramp) {
        return ramp.isNull() ? "" : ramp->getStrategyName();
    }

    OMThread* ffy_ = nullptr;
    testsupport::TextStore store_;
    std::unique_ptr<YWatch> watch_;
    std::unique_ptr<CFFYHandler> handler_;
};

}  // namespace

TEST_F(FeedYAxisTest, TheCalibrationWaitsForItsWindowAndEndsAtTheEmulatedEndStop) {
    ASSERT_TRUE(configure());
    EXPECT_EQ(watch_->mms.values(), std::vector<double>{YWatch::kNull});
    on([&] { handler_->calibrate(0); });
    // A turn has 144 positions: 0.25 stands at 36, just short of the window from 40 to 99, and 0.5
    // at 72, inside it.
    wheel(0.25);
    EXPECT_EQ(states(), std::vector<int32_t>{YWatch::kNull});
    wheel(0.5);
    EXPECT_EQ(states(), (std::vector<int32_t>{YWatch::kNull, 0}));
    // After the first command the mm is the requested one: 0 while nothing was asked.
    EXPECT_EQ(watch_->mms.values().back(), 0.0);
    EXPECT_NEAR(emulatedSteps(), handler_->getPosition(), 0.5);
    // An urgent calibration starts at once.
    on([&] { handler_->calibrate(1); });
    // The shaft isn't turned here, so the third state can't come from a window that was reached.
    machine_->step(20);
    EXPECT_EQ(states().size(), 3u);
}

TEST_F(FeedYAxisTest, MmToStepsRoundsClampsAndFollowsTheBalance) {
    ASSERT_TRUE(configure());
    struct Case {
        double mm;
        int32_t steps;
    };
    // At 20 steps per mm, 0.25 mm gives 5 and 0.025 mm gives 0.5, which rounds up to 1. 7 mm would
    // be 140 and is held at 100; the limit also has to catch 1e30, which no int32_t could hold.
    on([&] {
        for (const Case& c :
             {Case{0.25, 5}, Case{-0.25, -5}, Case{0.025, 1}, Case{7.0, 100}, Case{-1.0e30, -100}, Case{1.0e30, 100}})
            EXPECT_EQ(handler_->mmToSteps(c.mm), c.steps) << c.mm;
    });
    // Balance 3: the step origin moves by 4 x 3.
    threads_.runOn(ums_, [&] {
        PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender sender;
        // Parameter 161 is the balance adjustment that the refusal below names. It is sent from
        // another thread, so the drain must come before the mapping is read.
        sender.send(MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(161, new PARI::CVariant(int32_t{3}))));
    });
    threads_.drain();
    // The moved origin is added to the scaled value: 12 + 5 = 17.
    on([&] { EXPECT_EQ(handler_->mmToSteps(0.25), 17); });
    EXPECT_EQ(handler_->getMapping().stepOrg, 12);
    // A balance announced beyond its range (a host's) is refused; the origin stays.
    for (const int32_t balance : {INT32_MIN, INT32_MAX}) {
        testsupport::TraceCapture capture;
        threads_.runOn(ums_, [&] {
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender sender;
            sender.send(MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(161, new PARI::CVariant(balance))));
        });
        threads_.drain();
        EXPECT_TRUE(capture.contains("CMsgPARParameterChanged refused: SEW_FEED_DOG_BALANCE_ADJUSTMENT " +
                                     std::to_string(balance) + " lies beyond its range of "))
            << capture.text();
        // Four times either extreme would overflow int32_t, so the refusal has to come before the
        // origin is computed; 12 is still the value from balance 3.
        EXPECT_EQ(handler_->getMapping().stepOrg, 12);
    }
}

TEST_F(FeedYAxisTest, WorkFeedsWaitForTheWindowAndTakeTheForwardOrBackRamp) {
    calibrated();
    feed(2.5f);
    // The ramp is chosen when the request arrives, before the window lets the axis move.
    EXPECT_EQ(rampOf(handler_->getLastFeedRamp()), "Forward");
    // Position 36 is before the window, so the axis still reports 0; at 72 the waiting move runs
    // to 2.5 x 20 = 50 steps.
    wheel(0.25);
    EXPECT_EQ(states().back(), 0);
    wheel(0.5);
    EXPECT_EQ(states().back(), 50);
    EXPECT_DOUBLE_EQ(watch_->mms.values().back(), 2.5);
    EXPECT_NEAR(emulatedSteps(), 50.0, 0.5);
    feed(-1.0f);
    EXPECT_EQ(rampOf(handler_->getLastFeedRamp()), "Back");
    turn();
    EXPECT_EQ(states().back(), -20);
    // The same target again: nothing.
    const size_t count = states().size();
    feed(-1.0f);
    testsupport::TraceCapture capture;
    feed(std::nanf(""));
    EXPECT_TRUE(capture.contains("not a finite number"));
    turn();
    // Neither the repeated feed nor the one that is not a number left a move waiting, so a full
    // turn adds no state.
    EXPECT_EQ(states().size(), count);
}

TEST_F(FeedYAxisTest, TheRemainderIsCarriedAndAStepMoveResetsIt) {
    calibrated();
    // 0.03 mm is 0.6 half steps: target 1, which the table (a row every 5) reads as 0.0 mm.
    feed(0.03f);
    // The shaft hasn't turned since the request: target and remainder change at once, not when the
    // axis moves.
    EXPECT_EQ(handler_->getTarget(), 1);
    EXPECT_NEAR(handler_->getRemainder(), 0.03, 1e-6);
    // The next 0.03 mm asks for 0.06 mm: still 1 half step.
    feed(0.03f);
    // The carried 0.03 is added to the new 0.03: 0.06 mm is 1.2 half steps, rounded to 1, which
    // the table again reads as 0.0, so all of the 0.06 is left over.
    EXPECT_NEAR(handler_->getRemainder(), 0.06, 1e-6);
    // A position given in steps has no fraction of a mm to carry. Behavior 1 doesn't wait for the
    // window, so a few machine steps without a turn are enough.
    send<FFYI::CMsgFFYMoveToPositionSteps::CMsgFFYMoveToPositionStepsSender>(10, 1);
    EXPECT_EQ(handler_->getRemainder(), 0.0);
    machine_->step(10);
    EXPECT_EQ(states().back(), 10);
    EXPECT_DOUBLE_EQ(watch_->mms.values().back(), 0.5);
}

TEST_F(FeedYAxisTest, WhileTheCurrentIsOffRequestsOnlyRecordTheirTarget) {
    calibrated();
    auto current = [&](int32_t setting) { send<FFYI::CMsgFFYSetCurrent::CMsgFFYSetCurrentSender>(setting); };
    current(1);
    const size_t count = states().size();
    feed(2.0f);
    send<FFYI::CMsgFFYCalibrate::CMsgFFYCalibrateSender>(1);
    // Even the urgent calibration doesn't start and the window passes without effect; the emulated
    // axis stays at 0.
    turn();
    EXPECT_EQ(states().size(), count);
    EXPECT_NEAR(emulatedSteps(), 0.0, 0.5);
    // With the current back, the next window brings the calibration and then the recorded feed: 2
    // mm x 20 = 40 steps.
    current(0);
    turn();
    EXPECT_EQ(states().back(), 40);
    EXPECT_NEAR(emulatedSteps(), 40.0, 0.5);
    // A step request for the target already asked for is ignored, whatever its behavior.
    const size_t after = states().size();
    send<FFYI::CMsgFFYMoveToPositionSteps::CMsgFFYMoveToPositionStepsSender>(40, 1);
    machine_->step(10);
    EXPECT_EQ(states().size(), after);
}

TEST_F(FeedYAxisTest, TheRangeSizesTheWindowAndTheWalkEndsAtTheDeviceRange) {
    calibrated();
    // Returns the "FFY_Enable" lines logged after the given index. The index counts the unfiltered
    // log, so the older lines are cut off before the speed limit's lines are removed. The blank in
    // the prefix ends the window name.
    const auto since = [&](size_t before) {
        auto all = watch_->windows.values();
        all.erase(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(before));
        std::erase_if(all, [](const std::string& line) { return line.rfind("FFY_Enable ", 0) != 0; });
        return all;
    };
    const size_t before = watch_->windows.size();
    range(-5.0f, 5.0f, 2.0f);
    range(-5.0f, 5.0f, 4.0f);
    range(-5.0f, 5.0f, 0.0f);
    range(1.0f, 1.0f, 2.0f);
    const auto seen = since(before);
    // Four requests make three messages: the zero stroke and the range of no width add a single
    // one between them, with time 0.
    ASSERT_EQ(seen.size(), 3u);
    const auto time = [](const std::string& line) { return std::stoul(line.substr(line.find(' ') + 1)); };
    // The stroke of 4 mm needs a longer window than that of 2 mm over the same range.
    EXPECT_GT(time(seen[1]), time(seen[0]));
    EXPECT_EQ(seen[2], "FFY_Enable 0");
    // An upper bound the table never reaches: the walk stops at the end of the device range.
    range(-5.0f, 1000.0f, 1.0f);
    EXPECT_EQ(since(before).size(), 4u);
}

TEST_F(FeedYAxisTest, TheSpeedLimitFallsWithTheFeedAndIsLiftedBelowTheReference) {
    ASSERT_TRUE(configure());
    struct Case {
        float lower, upper;
        std::vector<int32_t> limits;
        bool lifted;
    };
    // The limits fit 1200 - 100 x mm, where mm is the larger magnitude of the two bounds: -5 and 2
    // give 700, 0 and 6 give 600, 4.661 gives 733.9. For 100 mm the result is negative and becomes
    // 0. Each list holds all limits sent so far, as the log isn't cleared between cases.
    const std::vector<Case> cases{
        {-2.0f, 3.0f, {}, false},                  // below the reference, none in force: nothing
        {-4.0f, 4.0f, {}, false},                  // at the reference: no limit (strict)
        {-5.0f, 2.0f, {700}, false},               // 5 mm
        {-5.0f, 2.0f, {700}, false},               // the same again: sent once
        {0.0f, 6.0f, {700, 600}, false},           // 6 mm
        {0.0f, 4.661f, {700, 600, 733}, false},    // 733.9 rpm: 733
        {1.0f, 3.5f, {700, 600, 733}, true},       // lifted
        {0.0f, 100.0f, {700, 600, 733, 0}, true},  // below 0: 0
    };
    for (const Case& c : cases) {
        range(c.lower, c.upper, 1.0f);
        EXPECT_EQ(watch_->limits.values(), c.limits) << c.lower << " " << c.upper;
        const auto windows = watch_->windows.values();
        // Lifting shows as a minimum time of 0 for the speed limit's window, not as a new limit.
        // The line stays in the log, so the last case still finds it once.
        EXPECT_EQ(std::count(windows.begin(), windows.end(), "FFY_SpeedLimit 0") == 1, c.lifted)
            << c.lower << " " << c.upper;
    }
}

TEST_F(FeedYAxisTest, TheDefaultRampFollowsTheStrategyAndTheButtonholeCalibration) {
    ASSERT_TRUE(configure());
    EXPECT_EQ(rampOf(handler_->getDefault()), "Default");
    auto mode = [&](int32_t sub) { send<MACI::CMsgMACSystemModeChanged::CMsgMACSystemModeChangedSender>(1, sub); };
    auto strategy = [&](const std::string& name) {
        send<FFYI::CMsgFFYStepperStrategy::CMsgFFYStepperStrategySender>(name);
    };
    strategy("Forward");
    EXPECT_EQ(rampOf(handler_->getDefault()), "Forward");
    // An unknown name doesn't keep the ramp chosen before, Forward, but falls back to Default.
    strategy("NoSuchRamp");
    EXPECT_EQ(rampOf(handler_->getDefault()), "Default");
    strategy("Back");
    // Submode 93 takes precedence over the strategy just chosen. Leaving it gives Default, so the
    // earlier choice of Back does not return.
    mode(93);
    EXPECT_EQ(rampOf(handler_->getDefault()), "LMSCalibration");
    mode(0);
    EXPECT_EQ(rampOf(handler_->getDefault()), "Default");
}

TEST_F(FeedYAxisTest, ABrokenConfigurationFailsReadConfiguration) {
    const std::string text = testsupport::authoredText("FFYOM2_CFFYHandler1.xml");
    struct Case {
        const char* what;
        std::map<std::string, std::string> texts;
        bool ok;
    };
    const std::vector<Case> cases{
        {"equal ends in steps",
         {{"FFYOM2_CFFYHandler", replacedOnce(text, "<DeviceUnitRangeMax>100 ", "<DeviceUnitRangeMax>-100 ")}},
         false},
        {"no CurrentOff strategy",
         {{"FFYOM2_CFFYHandler",
           replacedOnce(text, "<StrategyName>CurrentOff</StrategyName>", "<StrategyName>Other</StrategyName>")}},
         false},
        {"no parameter group", {{"FFY", ""}}, false},
        // Without Forward and Back both take Default; without the table the steps give no mm.
        {"no Forward, no table",
         {{"FFYOM2_CFFYHandler",
           replacedOnce(text, "<StrategyName>Forward</StrategyName>", "<StrategyName>Other</StrategyName>")},
          {"CFFYStepperAdjustment", ""}},
         true},
    };
    const auto authoredTexts = store_.texts;
    for (const Case& c : cases) {
        testsupport::TraceCapture capture;
        // Each case starts from the full set of texts, so the changes of one case don't add up
        // with those of the next.
        store_.texts = authoredTexts;
        for (const auto& [name, content] : c.texts) {
            // An empty content stands for a text that is missing from the store, not for one that
            // is present but empty.
            if (content.empty())
                store_.texts.erase(name);
            else
                store_.texts[name] = content;
        }
        EXPECT_EQ(configure(), c.ok) << c.what;
        if (c.ok) {
            // The 7.0 is a marker: stepsToMm must return false and leave the caller's value
            // untouched when there is no table.
            double mm = 7.0;
            on([&] { EXPECT_FALSE(handler_->stepsToMm(10, mm)); });
            EXPECT_EQ(mm, 7.0);
            feed(1.0f);
            // A positive feed would take Forward; as that name is no longer in the configuration,
            // Default steps in.
            EXPECT_EQ(rampOf(handler_->getLastFeedRamp()), "Default");
        }
        // The handler is removed on its own thread before the next case, so no older handler
        // answers messages while a new one is configured.
        on([&] { handler_.reset(); });
    }
}

// The fabric view of the emulated machine: one turn of the shaft makes one
// needle fall and moves the feed dog by exactly the feed while it carries.
TEST_F(FeedYAxisTest, OneTurnMakesOneStitchPointAndFeedsTheFabricByTheFeed) {
    calibrated();
    feed(2.5f);
    // Brings the axis to 50 steps before the measured turn, so the feed dog carries with the full
    // 2.5 mm from the start.
    turn();
    ASSERT_EQ(states().back(), 50);
    auto value = [&](const char* item) { return machine_->top(item)->getValue(); };
    int falls = 0;
    std::vector<double> carried;
    // Starts below the threshold, so the first sample can't count as a fall.
    double lastBar = -1.0;
    // Takes 145 samples, so the last one is at position 36 again and the turn is closed. Starting
    // there also keeps the carrying part in one piece, from 104 over the wrap at 143 to 35.
    for (int i = 0; i <= 144; ++i) {
        const int position = (36 + i) % 144;  // from the first position below the plate, once round
        machine_->setItem("HandwheelTurn_In", position / 144.0);
        machine_->step(1);
        const double bar = value("NeedleBar_Out");
        // Counts a crossing of 0.5 from above, so a bar that stays low is not counted again.
        if (lastBar > 0.5 && bar <= 0.5) ++falls;
        lastBar = bar;
        const bool carries = value("FeedDogZPosition_Out") >= 0.0;
        EXPECT_EQ(carries, position >= 104 || position <= 35) << position;
        if (carries) carried.push_back(value("FeedDogYPosition_Out"));
    }
    EXPECT_EQ(falls, 1);
    // Positions 104 to 143 are 40 samples and 0 to 35 are 36, together 76.
    ASSERT_EQ(carried.size(), 76u);
    // The first sample was taken at position 104 and the last at 35: the feed dog goes from -1.25
    // to 1.25 mm, half the feed on each side of zero.
    EXPECT_NEAR(carried.back() - carried.front(), 2.5, 1e-4);
    EXPECT_NEAR(carried.front(), -1.25, 1e-4);
    EXPECT_NEAR(value("NeedlePosition_Out"), 0.0, 1e-9);
    EXPECT_EQ(value("FabricPositionX_Out"), 0.0);
}

}  // namespace ffyom2_tests
