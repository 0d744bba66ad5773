// Stitch execution: the logical axes against recording actuators, the clock
// generator against a recording distributor, the coordinate distributor with
// a scripted pattern processor, and the range helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "asli/cmsgaslsetstitchlength.h"
#include "ffxi/cmsgffxworkfeedstatechanged.h"
#include "support/textstore.h"
#include "umsi/cmsgumspositionwindowreached.h"
#include "bti/crangevector.h"
#include "ffxi/cmsgffxsetworkfeedmm.h"
#include "ffyi/cmsgffysetworkfeedmm.h"
#include "nbci/cmsgnbcenabledeclutch.h"
#include "nbci/cmsgnbcsetneedlebarclutch.h"
#include "nbci/cmsgnbcskipstitch.h"
#include "msgi/imsgchannel.h"
#include "npxi/cmsgnpxmovetopositionmm.h"
#include "npxi/cmsgnpxsetmaxtraversingrangemm.h"
#include "npxi/cmsgnpxstatechanged.h"
#include "ffyi/cmsgffyworkfeedstatechanged.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "support/frameworkharness.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "swc/cswcaxisdqp.h"
#include "swc/cswcaxisfabricfeedy.h"
#include "swc/cswcaxisneedlebarclutch.h"
#include "swc/cswcaxisneedlepositionx.h"
#include "swc/cswcaxisparameters.h"
#include "swc/cswcaxispresserfootpressure.h"
#include "swc/cswcaxisserver.h"
#include "swc/cswcaxisthreadtension.h"
#include "swc/cswcclockgenerator.h"
#include "swc/cswcconfiguration.h"
#include "swc/cswcfadeandbreakcontroller.h"
#include "swc/cswcmaindrivecomposition.h"
#include "usci/iuppershaftcontrol.h"
#include "usci/iuppershaftcontrolcb.h"
#include "usci/iuppershaftcontrolmgr.h"
#include "swc/cswccoorddistributor.h"
#include "swc/cswchelper.h"
#include "swc/cswclogicalaxis.h"
#include "swc/cswcsewingworker.h"
#include "swc/iswccommandgetter.h"
#include "swc/iswccoorddistributor.h"
#include "swc/swctrace.h"
#include "framework/ommainthread.h"
#include "stitchexecutionfakes.h"

namespace swc_tests {
namespace stitchexecution {

using namespace SWC;
using namespace SWC::AxisParameters;

namespace {

// Records what the actuators are asked for.
struct StitchActuators : NPXI::CMsgNPXMoveToPositionMm::CMsgNPXMoveToPositionMmReceiver,
                         NPXI::CMsgNPXSetMaxTraversingRangeMm::CMsgNPXSetMaxTraversingRangeMmReceiver,
                         FFYI::CMsgFFYSetWorkFeedMm::CMsgFFYSetWorkFeedMmReceiver,
                         FFXI::CMsgFFXSetWorkFeedMm::CMsgFFXSetWorkFeedMmReceiver,
                         ASLI::CMsgASLSetStitchLength::CMsgASLSetStitchLengthReceiver,
                         NBCI::CMsgNBCSetNeedleBarClutch::CMsgNBCSetNeedleBarClutchReceiver,
                         NBCI::CMsgNBCEnableDeclutch::CMsgNBCEnableDeclutchReceiver,
                         NBCI::CMsgNBCSkipStitch::CMsgNBCSkipStitchReceiver,
                         PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver {
    // Messages of this kind arrive only for subscribed parameter ids. The handler below sorts by
    // id with a plain either/or, so a third id subscribed here would be recorded as presser foot
    // pressure.
    StitchActuators() {
        subscribe(TQX_THREAD_TENSION);
        subscribe(TQX_PRESSER_FOOT_PRESSURE);
    }
    void onMsgNPXMoveToPositionMm(const NPXI::CMsgNPXMoveToPositionMm& m) override { npx.push_back(m.getMm()); }
    // The requested bounds are dropped and the messages only counted, which is enough to tell a
    // repeated range from a suppressed one.
    void onMsgNPXSetMaxTraversingRangeMm(const NPXI::CMsgNPXSetMaxTraversingRangeMm&) override { ++npxRanges; }
    void onMsgFFYSetWorkFeedMm(const FFYI::CMsgFFYSetWorkFeedMm& m) override { ffy.push_back(m.getFeedMm()); }
    void onMsgFFXSetWorkFeedMm(const FFXI::CMsgFFXSetWorkFeedMm& m) override { ffx.push_back(m.getFeedMm()); }
    void onMsgASLSetStitchLength(const ASLI::CMsgASLSetStitchLength& m) override { asl.push_back(m.getStitchLength()); }
    void onMsgNBCSetNeedleBarClutch(const NBCI::CMsgNBCSetNeedleBarClutch& m) override {
        clutch.push_back(m.getCommand());
    }
    void onMsgNBCEnableDeclutch(const NBCI::CMsgNBCEnableDeclutch& m) override {
        declutch.push_back(m.isDeclutchEnabled());
    }
    void onMsgNBCSkipStitch(const NBCI::CMsgNBCSkipStitch& m) override {
        // The three flags become one string of digits in the order actual, next, last, so a skip
        // announced for the next stitch alone reads "010".
        skips.push_back(std::to_string(m.isActual()) + std::to_string(m.isNext()) + std::to_string(m.isLast()));
    }
    void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& m) override {
        // Reads the TEMP value, the same slot StitchProcessor::make fills, and files it as tension
        // or pressure by parameter id.
        const auto parameter = m.getParameter();
        const PARI::CVariant* value = parameter->getValue(PARI::CParameter::TEMP, true);
        (parameter->getId() == TQX_THREAD_TENSION ? tension : pressure).push_back(value->asFloat());
    }
    // These vectors grow on the actuator thread. A test has to call drain() before it reads or
    // clears them from its own thread.
    std::vector<float> npx, ffy, ffx, tension, pressure;
    std::vector<uint32_t> asl;
    std::vector<int32_t> clutch;
    std::vector<bool> declutch;
    std::vector<std::string> skips;
    int npxRanges = 0;
};

// Base of the stitch execution fixtures. It runs two threads: the actuator thread owns the
// recorder, and the sewing thread runs the code under test. Commands travel from one to the other
// as messages, so a usual test acts through runOnSewing, then calls drain, then compares the
// recordings.
class StitchExecutionTest : public ::testing::Test {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        threshold_ = trace.source().getThreshold();
        // The switch is static and shared by all axes of the process. Silent mode turns it off, so
        // each test switches it on again and does not depend on how the one before it ended.
        CSwcLogicalAxis::setMyActuationsEnabled(true);
        // The helper keeps a process-wide pointer to this fixture's processor. TearDown has to
        // clear it, because the processor dies with the fixture.
        CSwcHelper::setUsp(&processor);
        actuatorThread_ = threads_.thread("SwcTestActuators");
        swcThread = threads_.thread("SwcTestSewing");
        threads_.runOn(actuatorThread_, [this] {
            // The recorder is created on the actuator thread and destroyed there again in
            // TearDown, so its message subscriptions begin and end on the thread that serves them.
            actuators = std::make_unique<StitchActuators>();
            // The actuators' ranges: needle +-4.5 mm and feed +-5 mm at 20 steps per mm.
            NPXI::CMsgNPXStateChanged::CMsgNPXStateChangedSender().send(std::nullopt, {-90, 90, -4.5f, 4.5f, 0, 0.0f});
            FFYI::CMsgFFYWorkFeedStateChanged::CMsgFFYWorkFeedStateChangedSender().send(
                std::nullopt, std::nullopt, {-100, 100, -5.0f, 5.0f, 0, 0.0f});
        });
    }
    // Undoes the process-wide state in the reverse sense of SetUp. The last state messages are
    // kept statically, so without the resets the ranges sent here would still apply in the next
    // test, including a feed x range that only some tests send.
    void TearDown() override {
        threads_.runOn(actuatorThread_, [this] { actuators.reset(); });
        NPXI::CMsgNPXStateChanged::resetLastForTest();
        FFXI::CMsgFFXWorkFeedStateChanged::resetLastForTest();
        FFYI::CMsgFFYWorkFeedStateChanged::resetLastForTest();
        CSwcHelper::setUsp(nullptr);
        trace.source().setThreshold(threshold_);
    }
    // Lets the test threads work off what is queued. Needed between an action on the sewing thread
    // and a look at what the actuators received.
    void drain() { threads_.drain(); }
    // Moves the test time forward. One tick stands for 10 ms, as the length measurement test
    // counts it: three ticks use up its limit of thirty milliseconds.
    void advance(uint32_t ticks) { threads_.advance(ticks); }
    // Runs the function on the sewing thread. Callers capture locals by reference and read them on
    // the next line, so they rely on the function having finished when this returns.
    void runOnSewing(testsupport::FunctionRef fn) { threads_.runOn(swcThread, fn); }

    msgitest::Threads threads_;
    StitchProcessor processor;
    CSwcConfiguration configuration;
    // Takes the addresses of the two members above, so it has to stay declared after them: members
    // are built in declaration order and destroyed in reverse.
    StitchController controller{&processor, &configuration};
    std::unique_ptr<StitchActuators> actuators;
    OMThread* swcThread = nullptr;

private:
    OMThread* actuatorThread_ = nullptr;
    int32_t threshold_ = 0;
};

}  // namespace

// --- ranges ----------------------------------------------------------------------

TEST(SwcRangeVectorTest, FitIntoRangeMovesAValueMarginInsideTheNearestRange) {
    struct Case {
        std::vector<double> ranges;
        double value;
        double expected;
        bool contained;
    };
    // The list is read in pairs, here 0 to 2 and 4 to 6. From 2.5 the nearer edge is 2, so the
    // result is 2 - 0.1 = 1.9; 3.5 goes to 4 + 0.1 = 4.1. The value 3.0 is equally far from both
    // and goes to the lower range. The range 0 to 0.05 is narrower than two margins, so its
    // middle, 0.025, is taken.
    const Case cases[] = {
        {{0, 2, 4, 6}, -1.0, 0.1, false}, {{0, 2, 4, 6}, 7.0, 5.9, false}, {{0, 2, 4, 6}, 2.5, 1.9, false},
        {{0, 2, 4, 6}, 3.5, 4.1, false},  {{0, 2, 4, 6}, 3.0, 1.9, false}, {{0, 2, 4, 6}, 1.0, 1.0, true},
        {{0, 2, 4, 6}, 2.05, 2.05, true}, {{0, 0.05}, -1.0, 0.025, false},
    };
    for (const Case& c : cases) {
        const BTI::CRangeVector ranges(c.ranges);
        double value = c.value;
        // The return value tells whether the value was inside already, with the margin counted as
        // tolerance: 2.05 counts as inside 0 to 2 and stays unchanged. Only a value that is not
        // contained is moved, in place.
        EXPECT_EQ(ranges.fitIntoRange(value, 0.1), c.contained) << c.value;
        EXPECT_NEAR(value, c.expected, 1e-9) << c.value;
    }
}

TEST(SwcRangeVectorTest, ContainsHonoursTheToleranceAtTheEdges) {
    const BTI::CRangeVector ranges({-4.5, 4.5});
    // The tolerance widens the range to -4.6 to 4.6, so 4.55 is inside and 4.7 is not. An empty
    // range list contains no value, whatever the tolerance.
    EXPECT_TRUE(ranges.contains(0.0, 0.1));
    EXPECT_TRUE(ranges.contains(4.55, 0.1));
    EXPECT_FALSE(ranges.contains(4.7, 0.1));
    EXPECT_FALSE(BTI::CRangeVector().contains(0.0, 0.1));
}

TEST(SwcSewingWorkerTest, NormalizeRangesOrdersBothSidesAroundZero) {
    float a = 3, b = -5, c = -2, d = 1;
    long e = 4, f = -1, g = 7, h = -3;
    // The first two of each group are the lower side and become negative, the last two are the
    // upper side and become positive; then each pair is sorted. So 3 and -5 give -5 and -3, while
    // -2 and 1 give 1 and 2. The long values follow the same rule.
    CSwcSewingWorker::normalizeRanges(a, b, c, d, e, f, g, h);
    EXPECT_EQ(std::vector<float>({a, b, c, d}), std::vector<float>({-5, -3, 1, 2}));
    EXPECT_EQ(std::vector<long>({e, f, g, h}), std::vector<long>({-4, -1, 3, 7}));
}

// --- axes ---------------------------------------------------------------------------

TEST_F(StitchExecutionTest, DefaultAxisLimitsEveryRangeToZeroAndTracesIt) {
    // The plain base class, with no real axis behind it. It accepts a range request but answers
    // with zero for both bounds and for the stroke.
    CSwcLogicalAxis axis("Test");
    testsupport::TraceCapture capture;
    // The messages looked for are traced at information level, so the threshold is changed for
    // this test. TearDown puts the saved one back.
    trace.source().setThreshold(TCSI::TL_INFO);
    axis.setMaxTraversingRange(-2.0f, 3.0f, 1.0f, false);
    EXPECT_EQ(axis.getMyMaxTraversingRangeMmLowerBound(), 0.0f);
    EXPECT_EQ(axis.getMyMaxTraversingRangeMmUpperBound(), 0.0f);
    EXPECT_EQ(axis.getMyMaxStroke(), 0.0f);
    EXPECT_TRUE(capture.contains("Test::setMaxTraversingRange( aValueLowerBound = "));
    EXPECT_TRUE(capture.contains("no axis mounted ---> default axis used instead"));
    // The limited range still counts as not yet sent, since the call did not force it out.
    EXPECT_TRUE(axis.getMyMaxTraversingRangeIsPending());
}

TEST_F(StitchExecutionTest, UnchangedRangeIsNotPublishedAgainUnlessForced) {
    runOnSewing([] {
        CSwcAxisNeedlePositionX npx("CSwcAxisNeedlePositionX");
        // With this flag set, a range equal to the last one published is held back unless the last
        // argument forces it. Of the calls below only the first and the last are forced, which
        // gives the two messages expected.
        npx.setMyNotifyDifferentMaxTraversingRangeOnly(true);
        npx.setMaxTraversingRange(-1.0f, 1.0f, 2.0f, true);
        npx.setMaxTraversingRange(-1.0f, 1.0f, 2.0f, false);
        npx.doMove(0.5f);  // the range went out already
        npx.setMaxTraversingRange(-1.0f, 1.0f, 2.0f, true);
    });
    drain();
    EXPECT_EQ(actuators->npxRanges, 2);
}

TEST_F(StitchExecutionTest, NeedlePositionSendsEveryMoveLimitedToTheActuatorRange) {
    float last = 0.0f;
    runOnSewing([&] {
        CSwcAxisNeedlePositionX npx("CSwcAxisNeedlePositionX");
        // The needle axis does not suppress repeats, unlike the feed axis: the same target twice
        // gives two messages.
        npx.doMove(1.0f, 1.0f, 1.0f);
        npx.doMove(1.0f, 1.0f, 1.0f);
        npx.doMove(0.0f, 9.0f, 0.0f);  // beyond the default range of 4.5
        // While actuations are off, the move to 2.0 sends nothing and is not remembered either, so
        // the last value stays at the limited 4.5. The switch is static and has to be turned on
        // again for other axes.
        CSwcLogicalAxis::setMyActuationsEnabled(false);
        npx.doMove(2.0f);
        CSwcLogicalAxis::setMyActuationsEnabled(true);
        npx.getLastValue(last);
    });
    drain();
    EXPECT_EQ(actuators->npx, std::vector<float>({1.0f, 1.0f, 4.5f}));
    EXPECT_EQ(last, 4.5f);
}

TEST_F(StitchExecutionTest, FeedSuppressesAMoveToWhereItStands) {
    runOnSewing([] {
        CSwcAxisFabricFeedY ffy("CSwcAxisFabricFeedY");
        // The feed stands at 0 according to the state sent in SetUp, so this move is already
        // suppressed. The move to 0.5 goes out once and its repeat is dropped.
        ffy.doMove(0.0f);
        ffy.doMove(0.5f);
        ffy.doMove(0.5f);
    });
    drain();
    EXPECT_EQ(actuators->ffy, std::vector<float>({0.5f}));
}

// A move of no length (a pattern's start point, 0.0004 mm rounds to none) is no length the
// regulator holds: it gets the shortest of the regulator's range, and nothing while no range is
// known (as here).
TEST_F(StitchExecutionTest, StitchRegulatorSendsMicrometresEveryTimeUnlessBlockedOrOfNoLength) {
    testsupport::TraceCapture capture;
    trace.source().setThreshold(TCSI::TL_INFO);
    float value = 0.0f;
    // Starts at 5 so that the expected 0 proves the call wrote the value.
    long steps = 5;
    runOnSewing([&] {
        CSwcAxisDQP axis("CSwcAxisDQP");
        axis.doMove(0.0f);
        axis.doMove(-0.0004f);
        // The regulator takes an unsigned length in micrometres: -2.5 mm is sent as 2500 with a
        // trace about the sign, and 2.0004 mm is rounded to 2000. The repeated 2.0004 is sent
        // again, because this axis does not suppress equal moves.
        axis.doMove(-2.5f);
        axis.doMove(2.0004f);
        axis.doMove(2.0004f);
        // A blocked axis drops the move, so 3000 is missing from the expected list.
        axis.setMyMoveBlocked(true);
        axis.doMove(3.0f);
        // The two overloads differ: the float one gives a limit of 4.0 mm, the step one gives 0.
        axis.getMaxPositiveValue(value);
        axis.getMaxPositiveValue(steps);
    });
    drain();
    EXPECT_EQ(actuators->asl, std::vector<uint32_t>({2500, 2000, 2000}));
    EXPECT_TRUE(capture.contains(" value is negative !!!! \"ASL\" needs a unsigned long"));
    EXPECT_EQ(value, 4.0f);
    EXPECT_EQ(steps, 0);
}

TEST_F(StitchExecutionTest, NeedleBarClutchSwitchesOnlyWhileAReasonHolds) {
    std::vector<std::vector<bool>> declutch;
    std::vector<std::vector<int32_t>> clutch;
    // Takes a copy of everything recorded so far. The recordings are never cleared in between, so
    // each snapshot contains the previous one, and a step that sent nothing leaves two equal
    // snapshots.
    auto take = [&] {
        drain();
        declutch.push_back(actuators->declutch);
        clutch.push_back(actuators->clutch);
    };
    auto axis = std::make_shared<CSwcAxisNeedleBarClutch>("CSwcAxisNeedleBarClutch");
    runOnSewing([&] { axis->doMove(true); });  // no reason, never engaged: nothing
    take();
    // The first reason to enable the axis sends the declutch enable and then the clutch commands 0
    // and 1.
    runOnSewing([&] { axis->doEnableAxis(); });
    take();
    runOnSewing([&] {
        // The axis keeps two separate reasons. Adding the second sends the enable once more;
        // dropping the first sends nothing while the second still holds.
        axis->doEnableAxisSecondary();
        axis->doDisableAxis();  // the secondary reason still holds
    });
    take();
    // With the last reason gone, the disable is sent at last, which is the single false at the end
    // of the fourth snapshot.
    runOnSewing([&] { axis->doDisableAxisSecondary(); });
    take();
    EXPECT_EQ(clutch[0], std::vector<int32_t>());
    EXPECT_EQ(declutch[1], std::vector<bool>({true}));
    EXPECT_EQ(clutch[1], std::vector<int32_t>({0, 1}));  // enabling ends declutched
    EXPECT_EQ(declutch[2], std::vector<bool>({true, true}));
    EXPECT_EQ(declutch[3], std::vector<bool>({true, true, false}));
    // The axis is released on the sewing thread, where it was used, and before the fixture takes
    // its processor away.
    runOnSewing([&] { axis.reset(); });
}

TEST_F(StitchExecutionTest, ThreadTensionIsForcedIntoItsRangeAndWarnedWhenTooLow) {
    processor.setInput(SEW_THREAD_TENSION, 0.5f);
    testsupport::TraceCapture capture;
    struct Case {
        float value;
        float sent;
        const char* warning;
    };
    // The order matters, since a value within 0.01 of the last one sent is suppressed. The values
    // sent are 1.0, 0.0, 0.5 and 0.005, each far enough from the one before. The last is inside
    // the range but low enough for a warning.
    const Case cases[] = {
        {1.3f, 1.0f, ") out of range --> forced to 1.0"},
        {-0.2f, 0.0f, ") out of range --> forced to 0.0"},
        {0.5f, 0.5f, nullptr},
        {0.005f, 0.005f, "der Wert ist zu tief!!!"},
    };
    auto axis = std::make_shared<CSwcAxisThreadTension>("CSwcAxisThreadTension");
    for (const Case& c : cases) {
        capture.clear();
        // Done after the previous round was drained, so no late message can land in the cleared
        // vector.
        actuators->tension.clear();
        runOnSewing([&] {
            axis->setMyThreadTensionValue(c.value);
            axis->doMove();
        });
        drain();
        // Stops the test here when nothing or too much was sent, since the next line reads the
        // first entry.
        ASSERT_EQ(actuators->tension.size(), 1u) << c.value;
        EXPECT_FLOAT_EQ(actuators->tension[0], c.sent);
        if (c.warning != nullptr) {
            EXPECT_TRUE(capture.contains(c.warning)) << c.value;
        }
    }
    actuators->tension.clear();
    runOnSewing([&] {
        // The last value sent was 0.005, so 0.01 differs by only 0.005 and is held back.
        axis->setMyThreadTensionValue(0.01f);  // within 0.01 of the last one sent
        axis->doMove();
        axis->setMyThreadTensionValue(NAN);  // never reaches the tension owner
        axis->doMove();
        axis.reset();
    });
    drain();
    EXPECT_TRUE(actuators->tension.empty());
}

TEST_F(StitchExecutionTest, PresserFootSendsTheRoundedPatternValue) {
    processor.setInput(SEW_PRESSER_FOOT_PRESSURE, 0.5f);
    runOnSewing([] {
        // The last sent pressure is static and outlives the axis object. It is cleared before the
        // moves, so that an earlier test cannot suppress the first one, and again afterwards for
        // the tests that follow.
        CSwcAxisPresserFootPressure::resetMyLastSentPressure();
        CSwcAxisPresserFootPressure axis("CSwcAxisPresserFootPressure");
        // Halves are rounded away from zero: 0.5 is sent as 1.0 and -0.5 as -1.0.
        axis.doMove(0.5f);
        axis.doMove(0.505f);  // within 0.01: not sent
        axis.doMove(-0.5f);
        CSwcAxisPresserFootPressure::resetMyLastSentPressure();
    });
    drain();
    EXPECT_EQ(actuators->pressure, std::vector<float>({1.0f, -1.0f}));
}

TEST_F(StitchExecutionTest, AxisServerRoutesTheFeedInYPerSewingMode) {
    CSwcAxisServer* first = nullptr;
    // The server is a single instance for the whole process. It is first asked for on the sewing
    // thread because its construction acts on an axis; the later call from the test thread then
    // gets the same object.
    runOnSewing([&] { first = &CSwcAxisServer::getInstance(); });  // its construction resets the feed x range
    CSwcAxisServer& server = CSwcAxisServer::getInstance();
    EXPECT_EQ(&server, first);
    // Guards the loop below, which reads ten entries by index. The order of the names is the order
    // of the axes in the server.
    ASSERT_EQ(server.getAxes().size(), 10u);
    const char* const names[] = {"CSwcLogicalAxis",         "CSwcAxisNeedlePositionX", "CSwcAxisNeedlePositionY",
                                 "CSwcAxisFabricFeedX",     "CSwcAxisFabricFeedY",     "CSwcAxisDQP",
                                 "CSwcAxisNeedleBarClutch", "CSwcAxisThreadTension",   "CSwcAxisPresserFootPressure",
                                 "CSwcAxisUpperFeedY"};
    for (std::size_t i = 0; i < 10; ++i) EXPECT_STREQ(server.getAxes()[i]->getName(), names[i]);
    // Only the feed in y changes its axis with the mode: the stitch regulator takes it over, while
    // the feed in x stays with the fabric feed.
    runOnSewing([&] { EXPECT_TRUE(server.assignAxesForDQPSewing()); });
    EXPECT_STREQ(server.getFeedYAxis()->getName(), "CSwcAxisDQP");
    EXPECT_STREQ(server.getFeedXAxis()->getName(), "CSwcAxisFabricFeedX");
    // Leaves the shared server in regular mode.
    runOnSewing([&] { EXPECT_TRUE(server.assignAxesForRegularSewing()); });
    EXPECT_STREQ(server.getFeedYAxis()->getName(), "CSwcAxisFabricFeedY");
    server.setAllAxesFlag(true);
    for (CSwcLogicalAxis* axis : server.getAxes()) EXPECT_TRUE(axis->getMyNotifyDifferentMaxTraversingRangeOnly());
    // The axes belong to the shared server, so a flag left set would hold back range messages in
    // later tests.
    server.setAllAxesFlag(false);
}

// --- clock generator ---------------------------------------------------------------

namespace {

// Records the clock generator's notifications.
class StitchClockDistributor : public ISwcCoordDistributor {
public:
    void applyBalanceAndEnableNeedleBarClutch(CommandPtr&) override {}
    void applyBalance(CommandPtr&) override {}
    void processCommand(CommandPtr&) override {}
    bool fitCommandToNeedleBarRanges(CommandPtr&, bool) override { return true; }
    bool fitToNeedleBarRanges(double&, bool, bool&) override { return true; }
    CommandPtr getCommandFetchedLast() override { return {}; }
    CommandPtr getCommandBeforeFetch() override { return {}; }
    CommandPtr getCurrentCommand() override { return {}; }
    CommandPtr getSavedNextCommand() override { return {}; }
    CommandPtr getSavedCurrentCommand() override { return {}; }
    bool isRelativeCoordsRegion() override { return false; }
    void sendTieUpStitchesParameter() override {}
    void processAbsoluteCoordsTrigger(CommandPtr&) override {}
    void processRelativeCoordsTrigger(CommandPtr&) override {}
    void releaseDedicatedTieUpStitches(int32_t) override {}
    void setCommandFetchedLast(const CommandPtr&) override {}
    void setCommandBeforeFetch(const CommandPtr&) override {}
    void setCurrentCommand(const CommandPtr&) override {}
    // Each notification appends to one string, so a single comparison checks both which steps came
    // and in what order. F is the feed-side step, N the needle-side step, and u followed by a
    // number is a stitch update.
    void notifyEnterAbsoluteCoordsWindow() override { steps += "F"; }
    void notifyEnterRelativeCoordsWindow() override { steps += "N"; }
    void updateCurrentStitch(int32_t stitch) override { steps += "u" + std::to_string(stitch); }
    void setRelativeWindowActive(bool active) override { window = active; }
    std::string steps;
    bool window = false;
};

// Runs a real clock generator between the recording controller and the recording distributor. A
// freshly started generator is in the state absoluteCoordsActive, so the first forward entry into
// the window causes a step.
class StitchClockTest : public StitchExecutionTest {
protected:
    void SetUp() override {
        StitchExecutionTest::SetUp();
        runOnSewing([this] {
            generator = std::make_unique<CSwcClockGenerator>(&controller, &distributor, swcThread);
            ASSERT_TRUE(generator->startBehavior());
        });
    }
    void TearDown() override {
        // The generator holds pointers to the controller and the distributor, so it goes first, on
        // its own thread, before the base fixture clears up.
        runOnSewing([this] { generator.reset(); });
        StitchExecutionTest::TearDown();
    }
    // The shaft passes the window edge: entering (true) or leaving, forward (1) or backward (-1).
    void pass(bool entering, int32_t direction) {
        runOnSewing([&] {
            const UMSI::CMsgUMSPositionWindowReached message("NPX_Enable", entering, direction, 0, nullptr);
            generator->getWindowReceiver()->onMsgUMSPositionWindowReached(message);
        });
    }
    void onSewing(void (CSwcClockGenerator::*operation)()) {
        // The plain pointer is needed because unique_ptr has no operator for member function
        // pointers.
        runOnSewing([&] { (generator.get()->*operation)(); });
    }
    StitchClockDistributor distributor;
    std::unique_ptr<CSwcClockGenerator> generator;
};

}  // namespace

TEST_F(StitchClockTest, ForwardPassesAlternateTheTwoStepsAndRepeatsChangeNothing) {
    // Entering gives N and leaving gives F, but only when the state changes: the second entry and
    // the second exit add nothing. Five passes therefore give three steps, NFN, and end inside the
    // window.
    pass(true, 1);
    pass(true, 1);
    pass(false, 1);
    pass(false, 1);
    pass(true, 1);
    EXPECT_EQ(distributor.steps, "NFN");
    EXPECT_TRUE(distributor.window);
    EXPECT_EQ(generator->getStateName(), "relativeCoordsActive");
}

TEST_F(StitchClockTest, BackwardRotationOnlyMovesTheWindowFlag) {
    // Turning backward, the generator still follows whether the shaft is inside the window, but
    // makes no stitch step and stays in its state.
    pass(true, -1);
    EXPECT_TRUE(generator->getMyRelativeWindowIsActive());
    pass(false, -1);
    EXPECT_FALSE(generator->getMyRelativeWindowIsActive());
    EXPECT_EQ(distributor.steps, "");
    EXPECT_EQ(generator->getStateName(), "absoluteCoordsActive");
}

TEST_F(StitchClockTest, LengthMeasurementHoldsTheNeedleSideStepAtMostThirtyMilliseconds) {
    testsupport::TraceCapture capture;
    // With this set, entering the window no longer makes the needle-side step at once; it waits
    // for the measured length or for the time limit.
    generator->setMyWaitForLMS(true);
    pass(true, 1);
    // Two ticks, 20 ms, are still within the limit, so nothing has happened. The third tick
    // reaches 30 ms, and the step is made without a value and traced as a failure.
    advance(2);
    EXPECT_EQ(distributor.steps, "");
    advance(1);
    EXPECT_EQ(distributor.steps, "N");
    EXPECT_TRUE(capture.contains(
        "Waiting for LMS-Value failed --> CSwcClockGenerator  State: EnterRelativeCoordsWindowAndWaitingForLmsValue"));

    // Second turn: leaving the window adds F, entering starts the wait again, and the value
    // arriving after one tick triggers N at once.
    pass(false, 1);
    pass(true, 1);
    advance(1);
    onSewing(&CSwcClockGenerator::toValueFromLMSReceived);  // after 10 ms: at once
    EXPECT_EQ(distributor.steps, "NFN");
    // The failure from the first turn has to go, or the check below would find the old text. Five
    // ticks are well past the limit and show that the wait ended with the value.
    capture.clear();
    advance(5);
    EXPECT_FALSE(capture.contains("Waiting for LMS-Value failed"));

    pass(false, 1);
    // A value that comes ahead of the window is kept by a state of its own. The next entry then
    // makes its step immediately, with no wait.
    onSewing(&CSwcClockGenerator::toValueFromLMSReceived);  // before the window: remembered
    EXPECT_EQ(generator->getStateName(), "LmsValueReceivedAndWaiting");
    pass(true, 1);
    EXPECT_EQ(distributor.steps, "NFNFN");
}

TEST_F(StitchClockTest, SilentModeResumesInTheStepOfTheShaftPosition) {
    struct Case {
        bool leaveWhileSilent;
        const char* state;
    };
    // Both cases use the same generator, so each has to end outside the window for the next first
    // pass to count as an entry.
    for (const Case& c : {Case{false, "relativeCoordsActive"}, Case{true, "absoluteCoordsActive"}}) {
        distributor.steps.clear();
        controller.tieUp.clear();
        pass(true, 1);
        onSewing(&CSwcClockGenerator::toEnterSilentMode);
        EXPECT_EQ(generator->getStateName(), "silent");
        // In silence, leaving the window changes only the position the generator remembers. The
        // expected steps therefore have no F.
        if (c.leaveWhileSilent) pass(false, 1);
        onSewing(&CSwcClockGenerator::toExitSilentMode);
        EXPECT_EQ(generator->getStateName(), c.state);
        // N comes from the entry before the silence. Resuming adds one update with stitch -1,
        // whichever state it resumes in. The tie-up stitches are switched off on entering silence
        // and on again on leaving it.
        EXPECT_EQ(distributor.steps, "Nu-1") << c.state;
        EXPECT_EQ(controller.tieUp, std::vector<bool>({false, true}));
        // In the first case the shaft is still inside the window; this brings it out. The F it
        // causes is cleared at the start of the next round.
        if (!c.leaveWhileSilent) pass(false, 1);
    }
}

// --- coordinate distributor ------------------------------------------------------------

namespace {

// Runs the real coordinate distributor against the scripted processor. A test fills the command
// queue, calls make, then turns the shaft with turn, and reads the needle and feed moves from the
// actuators.
class StitchDistributorTest : public StitchExecutionTest {
protected:
    void SetUp() override {
        StitchExecutionTest::SetUp();
        loadAuthoredConfiguration();
    }
    void TearDown() override {
        // The distributor works with the controller and the processor, so it is released on the
        // sewing thread before the base fixture takes the processor away.
        runOnSewing([this] { distributor.reset(); });
        StitchExecutionTest::TearDown();
    }
    // Kept out of SetUp because starting the distributor already fetches a command. The queue, and
    // any published range a test needs from the start, have to be ready before this call.
    void make() {
        runOnSewing([this] {
            // The axis server is shared by the process and may still be set for the stitch
            // regulator, so the feed in y is assigned again each time.
            CSwcAxisServer::getInstance().assignAxesForRegularSewing();
            distributor = std::make_unique<CSwcCoordDistributor>(&controller, swcThread);
            ASSERT_TRUE(distributor->startBehavior());
        });
    }
    void sewing(const std::function<void(CSwcCoordDistributor&)>& fn) {
        runOnSewing([&] { fn(*distributor); });
    }
    // One turn of the shaft: the needle-side, then the feed-side step.
    void turn() {
        sewing([](CSwcCoordDistributor& d) {
            // The order is that of the machine cycle. Both steps run in one call on the sewing
            // thread, and the drain afterwards brings the moves to the actuators.
            d.notifyEnterRelativeCoordsWindow();
            d.notifyEnterAbsoluteCoordsWindow();
        });
        drain();
    }
    // Announces a changed parameter holding a list of numbers, the form in which the needle bar
    // ranges are read. Draining makes sure receivers have it before the test goes on.
    void publish(int32_t id, const std::vector<double>& values) {
        runOnSewing([&] {
            ParameterPtr parameter(new PARI::CParameter(static_cast<uint16_t>(id), new PARI::CVariant(values)));
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(
                MMU::CRcPtrConst<PARI::CParameter>(parameter.get()));
        });
        drain();
    }
    void loadAuthoredConfiguration();

    using ParameterPtr = MMU::CRcPtr<PARI::CParameter>;
    std::unique_ptr<CSwcCoordDistributor> distributor;
};

void StitchDistributorTest::loadAuthoredConfiguration() {
    const std::string xml = testsupport::authoredText("SwcConfiguration1.xml");
    ASSERT_TRUE(testsupport::loadText(xml, configuration));
    // The balance tests calculate with this resolution, so a changed configuration text fails here
    // and not later with numbers that are hard to explain.
    ASSERT_FLOAT_EQ(configuration.getBalanceXResolution(), 0.05f);
}

}  // namespace

TEST_F(StitchDistributorTest, StraightAndZigzagStitchesMoveNeedleAndFeed) {
    processor.commands = {StitchProcessor::command(0.0, 2.5), StitchProcessor::command(0.0, 2.5),
                          StitchProcessor::command(-2.0, 1.0), StitchProcessor::command(2.0, 1.0),
                          StitchProcessor::command(-2.0, 1.0)};
    make();  // takes the first command
    for (int i = 0; i < 4; ++i) turn();
    // Each turn sends the needle position of the command it handles, the unchanged 0.0 included.
    // The feed axis drops repeats, so feeds of 2.5, 1, 1 and 1 appear as only two moves.
    EXPECT_EQ(actuators->npx, std::vector<float>({0.0f, -2.0f, 2.0f, -2.0f}));
    EXPECT_EQ(actuators->ffy, std::vector<float>({2.5f, 1.0f}));
    // Five commands give four lengths: the first one, taken by make, feeds none back.
    EXPECT_EQ(processor.lengths, std::vector<float>({2.5f, 1.0f, 1.0f, 1.0f}));
}

// A stitch made again after a rewind to it was counted when it was first handed out: it adds no
// length to its segment.
TEST_F(StitchDistributorTest, AStitchMadeAgainAddsNoLength) {
    USPI::RcDualLayeredCommandPtr again = StitchProcessor::command(0.0, 1.5);
    // The processor hands this mark on only for a command that really came from the queue. Of the
    // three commands fetched by the turns, this one is left out, which leaves 2.5 and 1.0.
    again->setIsRetaken(true);
    processor.commands = {StitchProcessor::command(0.0, 2.5), StitchProcessor::command(0.0, 2.5), again,
                          StitchProcessor::command(0.0, 1.0)};
    make();  // takes the first command
    for (int i = 0; i < 3; ++i) turn();
    EXPECT_EQ(processor.lengths, std::vector<float>({2.5f, 1.0f}));
}

// The getter's fetch: while the stitch regulator inserts its securing stitches nothing is fetched;
// otherwise the seam length fed back is the feed in y, or, for a pattern turned away from 0 and
// 360 degrees (combination plus pattern orientation, folded to 360 or less), the feed vector's length.
TEST_F(StitchDistributorTest, TheFetchedLengthFollowsTheOrientationAndNothingIsFetchedWhileTheFootSecures) {
    make();
    struct Case {
        bool securing;
        float combination;
        float pattern;
        std::vector<float> lengths;  // fed back for a command of feed x 3, y 4
    };
    // A feed of 3 and 4 has a vector length of 5, so 4 means not turned and 5 means turned. For
    // example, 0 + 730 folds to 10 and gives 5, while 300 + 59.98 = 359.98 is 0.02 short of 360
    // and also gives 5. An offset of 0.005 still counts as straight. Below zero the tolerance is
    // tighter: -0.0005 is straight, -0.002 is not.
    const Case cases[] = {
        {true, 0.0f, 0.0f, {}},          {false, 0.0f, 0.0f, {4.0f}},     {false, 360.0f, 10.0f, {5.0f}},
        {false, 0.0f, 730.0f, {5.0f}},   {false, 0.0f, 360.0f, {4.0f}},   {false, 0.0f, 0.005f, {4.0f}},
        {false, 0.0f, 0.02f, {5.0f}},    {false, 0.0f, 359.995f, {4.0f}}, {false, 300.0f, 59.98f, {5.0f}},
        {false, 0.0f, -0.0005f, {4.0f}}, {false, 0.0f, -0.002f, {5.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.securing) + " " + std::to_string(c.combination) + " + " +
                     std::to_string(c.pattern));
        processor.setInput(SEW_COMBINATION_ORIENTATION_ANGLE, c.combination);
        processor.setInput(SEW_PATTERN_ORIENTATION_ANGLE, c.pattern);
        // Replaces the queue rather than adding to it, because the securing case leaves its
        // command unfetched.
        processor.commands = {StitchProcessor::command(0.0, 4.0, 3.0)};
        processor.lengths.clear();
        // Counted from here, since the processor keeps its counter over all cases and over make.
        const int fetches = processor.fetches;
        bool fetched = false;
        sewing([&](CSwcCoordDistributor& d) {
            ISwcCommandGetter* getter = d.getActiveCommandGetter();
            getter->setDQPInsertSecuringStitchesIsActive(c.securing);
            ISwcCommandGetter::CommandPtr command;
            fetched = !getter->getNextCommand(command, false).isNull();
            // The flag stays with the getter, which all cases share, so it is taken back before
            // the next one.
            getter->setDQPInsertSecuringStitchesIsActive(false);
        });
        EXPECT_EQ(fetched, !c.securing);
        EXPECT_EQ(processor.fetches, fetches + (c.securing ? 0 : 1));
        ASSERT_EQ(processor.lengths.size(), c.lengths.size());
        for (size_t i = 0; i < c.lengths.size(); ++i) EXPECT_NEAR(processor.lengths[i], c.lengths[i], 1e-5);
    }
}

TEST_F(StitchDistributorTest, SilentDistributorTakesNoCommandUntilItResumes) {
    processor.commands = {StitchProcessor::command(1.0, 2.0), StitchProcessor::command(1.0, 2.0)};
    make();
    // Start value taken after make, which has done a fetch of its own.
    const int fetches = processor.fetches;
    // Silence also turns off the shared actuation switch, so no axis sends a move, not only those
    // driven by this distributor.
    sewing([](CSwcCoordDistributor& d) { d.toEnterSilentMode(); });
    EXPECT_FALSE(CSwcLogicalAxis::getMyActuationsEnabled());
    // A full turn in silence neither fetches a command nor moves the needle; the queued stitch is
    // kept for later.
    turn();
    EXPECT_EQ(processor.fetches, fetches);
    EXPECT_TRUE(actuators->npx.empty());
    sewing([](CSwcCoordDistributor& d) {
        // An update for another stitch is accepted but must not end the silence. The state is read
        // only after draining, when the update has been worked off.
        d.updateCurrentStitchImmediately(4);  // taken in silence, which it keeps
    });
    drain();
    EXPECT_EQ(distributor->getStateName(), "silent");
    sewing([](CSwcCoordDistributor& d) { d.toExitSilentMode(); });
    turn();
    // The first turn after resuming takes exactly one command and sends its needle position, which
    // also shows that actuations are on again.
    EXPECT_EQ(processor.fetches, fetches + 1);
    EXPECT_EQ(actuators->npx, std::vector<float>({1.0f}));
}

TEST_F(StitchDistributorTest, UpdatesCoalesceAndOnlyTheImmediateOneIsTakenWhileRunning) {
    make();
    sewing([](CSwcCoordDistributor& d) {
        // Two updates requested before the first is worked off become one, and the first number
        // counts: 3 is taken and 5 is not.
        d.updateCurrentStitch(3);
        d.updateCurrentStitch(5);
    });
    drain();
    EXPECT_EQ(processor.scenarios, std::vector<int32_t>({3}));
    // While the machine runs, starting the combination fetches nothing and the plain update 6 is
    // ignored. Only the immediate update 7 gets through.
    controller.running = true;
    const int fetches = processor.fetches;
    sewing([](CSwcCoordDistributor& d) {
        d.toSWCStartCurrentCombination();
        d.updateCurrentStitch(6);
        d.updateCurrentStitchImmediately(7);
    });
    drain();
    EXPECT_EQ(processor.fetches, fetches);
    EXPECT_EQ(processor.scenarios, std::vector<int32_t>({3, 7}));
    // Once the machine stands, the same start request is carried out and fetches one command.
    controller.running = false;
    sewing([](CSwcCoordDistributor& d) { d.toSWCStartCurrentCombination(); });
    EXPECT_EQ(processor.fetches, fetches + 1);
}

TEST_F(StitchDistributorTest, AMoveAfterASewnStitchSkipsTheNeedlePenetration) {
    processor.commands = {StitchProcessor::command(0.0, 1.0, 0.0, 11)};
    make();  // the move is the next command
    sewing([](CSwcCoordDistributor& d) {
        // The skip depends on a pair of commands: the current one is a sewn stitch (kind 10, the
        // default of the helper), and the next one, taken by make, is a move (kind 11). The skip
        // is announced for the next stitch only.
        d.setCurrentCommand(StitchProcessor::command(0.0, 1.0));
        auto command = StitchProcessor::command(0.5, 1.0);
        d.processAbsoluteCoordsTrigger(command);
    });
    drain();
    EXPECT_EQ(actuators->skips, std::vector<std::string>({"010"}));  // actual, next, last
}

TEST_F(StitchDistributorTest, BalancesShiftTheFeedWithinTheAxisRanges) {
    make();
    processor.setInput(SEW_BALANCE_UPPER_Y, 0.04f);  // 0.04 x 100 x 0.05 = 0.2 mm
    processor.setInput(SEW_BALANCE_X, 0.1f);         // 0.5 mm
    std::vector<float> upper;
    std::vector<double> feedX;
    sewing([&](CSwcCoordDistributor& d) {
        for (float u : {-1.0f, 0.0f, 4.9f}) {
            // The balance enlarges the amount of the feed and keeps its direction: -1.0 becomes
            // -1.2 and 0 becomes 0.2. For 4.9 the sum of 5.1 is cut to the axis limit of 5.0.
            d.applyUpperFeedBalance(u);
            upper.push_back(u);
        }
        for (double x : {0.2, 0.8}) {
            // Here 0.2 + 0.5 gives 0.7, while 0.8 + 0.5 = 1.3 is cut to the feed x limit of 1.08.
            d.applyBalanceX(x);
            feedX.push_back(x);
        }
    });
    ASSERT_EQ(upper.size(), 3u);
    EXPECT_NEAR(upper[0], -1.2f, 1e-3);
    EXPECT_NEAR(upper[1], 0.2f, 1e-3);
    EXPECT_FLOAT_EQ(upper[2], 5.0f);
    EXPECT_NEAR(feedX[0], 0.7, 1e-6);
    EXPECT_NEAR(feedX[1], 1.08, 1e-6);
    // With this pattern type the balance in x is left out entirely, and the feed comes back
    // unchanged.
    processor.setOutput(SEW_PATTERN_TYPE, 44.0f);
    double x = 0.2;
    sewing([&](CSwcCoordDistributor& d) { d.applyBalanceX(x); });
    EXPECT_DOUBLE_EQ(x, 0.2);
}

TEST_F(StitchDistributorTest, AnOrientedPatternKeepsTheFullFeedXRange) {
    make();
    runOnSewing([] {
        // Gives the feed x axis its actuator range of +-1.08 mm. SetUp sends none for this axis,
        // and TearDown clears it.
        FFXI::CMsgFFXWorkFeedStateChanged::CMsgFFXWorkFeedStateChangedSender().send(std::nullopt,
                                                                                    {-48, 48, -1.08f, 1.08f, 0, 0.0f});
    });
    drain();
    struct Case {
        float angle;
        float lower;
    };
    // The angle 720.005 folds to 0.005, which counts as not turned, so the requested bound of -0.5
    // is used. The angle 370 folds to 10, and the axis gets its full range down to -1.08 instead.
    for (const Case& c : {Case{720.005f, -0.5f}, Case{370.0f, -1.08f}}) {
        processor.setInput(SEW_PATTERN_ORIENTATION_ANGLE, c.angle);
        float lower = 0.0f;
        sewing([&](CSwcCoordDistributor& d) {
            d.setMaxDifferenceCoords(9, -4.5, 4.5, 0, 0, 0, 1.0, -0.5, 0.5, 10, -5, 5, true);
            lower = CSwcAxisServer::getInstance().getFeedXAxis()->getMyMaxTraversingRangeMmLowerBound();
        });
        EXPECT_FLOAT_EQ(lower, c.lower) << c.angle;
    }
}

TEST_F(StitchDistributorTest, NeedleBarListsAreRepairedAndTheBarrierHoldsTheNeedleInItsInterval) {
    make();
    testsupport::TraceCapture capture;
    // Read in pairs, 5 and 8 stay, 3 and 0 are swapped to 0 and 3, and the single 9 at the end is
    // dropped. The pairs are then ordered, which gives 0, 3, 5, 8.
    publish(TQX_NEEDLE_BAR_BARRIER, {5, 8, 3, 0, 9});  // unsorted, reversed, odd
    EXPECT_EQ(CSwcCoordDistributor::readPairList(TQX_NEEDLE_BAR_BARRIER), std::vector<double>({0, 3, 5, 8}));
    // Reads the list a second time so that the count below can show that the repair is traced once
    // for a change and not for each read.
    EXPECT_EQ(CSwcCoordDistributor::readPairList(TQX_NEEDLE_BAR_BARRIER).size(), 4u);
    EXPECT_EQ(capture.count("TQX_NEEDLE_BAR_BARRIER"), 1);  // once per change
    struct Case {
        double target;
        double expected;
    };
    // The needle stands at 1.0, in the interval 0 to 3, and may not leave it, even though 4.0 lies
    // between the two intervals. The target 4.0 ends at 3 - 0.1 = 2.9 and -2.0 at 0.1, where 0.1
    // is the tolerance the controller returns. A target inside is not touched.
    for (const Case& c : {Case{4.0, 2.9}, Case{1.03, 1.03}, Case{-2.0, 0.1}}) {
        double target = c.target;
        sewing([&](CSwcCoordDistributor& d) { d.fitToNeedleBarBarrier(1.0f, target); });
        EXPECT_NEAR(target, c.expected, 1e-9) << c.target;
    }
}

TEST_F(StitchDistributorTest, NeedleOutsideTheAllowedRangeIsFittedAndReported) {
    // Published before make, so the range is known when the distributor takes its first command.
    publish(TQX_ALLOWED_NEEDLE_BAR_RANGE, {-1.0, 1.0});
    processor.commands = {StitchProcessor::command(0.0, 1.0), StitchProcessor::command(3.0, 1.0)};
    make();
    turn();
    // The target 3.0 is fitted to the upper edge less the controller's tolerance, 1.0 - 0.1 = 0.9.
    // No condition item state is sent to the controller along the way.
    EXPECT_EQ(actuators->npx, std::vector<float>({0.9f}));
    EXPECT_EQ(controller.conditionItems, std::vector<bool>());
}

// A securing request in the relative region: one that breaks in place without keeping the feed
// changes only the feed of the start command and of the next command, moves no axis and leaves
// nothing pending; every other one starts at the needle's last place, leads to where the feed axes
// stand, moves the feed back and is pending. Each hands its pair on with its break kind.
TEST_F(StitchDistributorTest, ASecuringRequestInTheRelativeRegionMovesNoAxisWhenItBreaksInPlace) {
    struct Case {
        const char* what;
        bool breakAtEnd;
        bool keepFeedPosition;
        bool pending;
    };
    for (const Case& c : {Case{"break in place", true, false, false}, Case{"break, the feed kept", true, true, true},
                          Case{"no break", false, false, true}}) {
        SCOPED_TRACE(c.what);
        processor.commands = {StitchProcessor::command(1.0, 2.0), StitchProcessor::command(-1.0, 1.5, 0.5),
                              StitchProcessor::command(0.5, 1.0), StitchProcessor::command(0.5, 1.0)};
        // The processor lives through all cases, so its counter starts again for each one, while
        // make builds a new distributor.
        processor.securingRequests = 0;
        make();
        turn();
        drain();
        // The recordings run on over the cases, so the check compares the number of moves before
        // and after the request instead of absolute counts. This is taken after draining, when the
        // moves of the turn have arrived.
        const std::size_t moves = actuators->npx.size() + actuators->ffx.size() + actuators->ffy.size();
        USPI::RcDualLayeredCommandPtr next;
        USPI::RcDualLayeredCommandPtr nextAfter;
        float lastX = 0.0f;
        float feedX = 0.0f;
        float feedY = 0.0f;
        bool pending = false;
        sewing([&](CSwcCoordDistributor& d) {
            d.setRelativeWindowActive(true);
            // The request may change the next command in place. The clone keeps its values from
            // before, while nextAfter, taken below, refers to the slot's own command and shows the
            // change.
            next = d.getNextCommandSlot()->clone();
            // The needle and feed positions are read in the same call and before the request,
            // because the request itself can move the feed axes.
            lastX = d.getMyLastNeedlePositionX();
            CSwcAxisServer::getInstance().getFeedXAxis()->getActualValue(feedX);
            CSwcAxisServer::getInstance().getFeedYAxis()->getActualValue(feedY);
            nextAfter = d.getNextCommandSlot();
            d.processSecuringRequest(c.breakAtEnd, {}, {}, c.keepFeedPosition);
            pending = d.getSecuringStitchesPending();
        });
        drain();
        ASSERT_EQ(processor.securingRequests, 1);
        const USPI::RcDualLayeredCommandPtr& start = processor.securingStart;
        const USPI::RcDualLayeredCommandPtr& target = processor.securingTarget;
        ASSERT_FALSE(start.isNull());
        ASSERT_FALSE(target.isNull());
        EXPECT_EQ(pending, c.pending);
        // A request that breaks at the end marks both commands with break code 2, any other leaves
        // them at 0.
        EXPECT_EQ(start->getBreakCode(), c.breakAtEnd ? 2 : 0);
        EXPECT_EQ(target->getBreakCode(), c.breakAtEnd ? 2 : 0);
        EXPECT_EQ(start->getFabricFeedX(), 0.0);
        EXPECT_EQ(start->getFabricFeedY(), 0.0);
        const std::size_t movesAfter = actuators->npx.size() + actuators->ffx.size() + actuators->ffy.size();
        if (!c.pending) {
            // Breaking in place, the securing starts at the next command's needle position, and
            // the target takes over that command's original feed. The next command keeps its
            // needle position but loses its feed, so the same way is not fed twice.
            EXPECT_EQ(start->getAbsoluteX(), next->getAbsoluteX());
            EXPECT_EQ(target->getAbsoluteX(), next->getAbsoluteX());
            EXPECT_EQ(target->getFabricFeedX(), next->getFabricFeedX());
            EXPECT_EQ(target->getFabricFeedY(), next->getFabricFeedY());
            EXPECT_EQ(nextAfter->getFabricFeedX(), 0.0);
            EXPECT_EQ(nextAfter->getFabricFeedY(), 0.0);
            EXPECT_EQ(nextAfter->getAbsoluteX(), next->getAbsoluteX());
            EXPECT_EQ(movesAfter, moves) << "no axis moves";
        } else {
            // Otherwise both commands stay at the needle's last position, and the target's feed is
            // what the feed axes reported before the request.
            EXPECT_FLOAT_EQ(static_cast<float>(start->getAbsoluteX()), lastX);
            EXPECT_FLOAT_EQ(static_cast<float>(target->getAbsoluteX()), lastX);
            EXPECT_FLOAT_EQ(static_cast<float>(target->getFabricFeedX()), feedX);
            EXPECT_FLOAT_EQ(static_cast<float>(target->getFabricFeedY()), feedY);
            EXPECT_GT(movesAfter, moves) << "the feed moves back";
        }
    }
}

TEST_F(StitchDistributorTest, SecuringAndTieUpWithoutACommandDoNothing) {
    // With an empty combination and an empty queue, the processor has no command to give, so make
    // leaves the distributor without one.
    processor.empty = true;
    make();
    testsupport::TraceCapture capture;
    sewing([](CSwcCoordDistributor& d) {
        // Each of the three calls has to cope with a missing command. The first two say so in the
        // trace, and no securing request reaches the processor.
        d.processSecuringRequest(true, {}, {}, false);
        d.updateTieUpStitches();
        d.doReleaseDedicatedTieUpStitches(2);
    });
    EXPECT_EQ(processor.securingRequests, 0);
    EXPECT_TRUE(capture.contains("CSwcCoordDistributor::processSecuringRequest()  no command --> nothing done"));
    EXPECT_TRUE(capture.contains("CSwcCoordDistributor::updateTieUpStitches()  no command --> nothing done"));
}

// --- main drive link, fade and break ---------------------------------------------------------

namespace {

// Records every call of the sewing controller's upper shaft control.
class StitchUpperShaftControl : public USCI::IUpperShaftControl {
public:
    // Every call adds its name, its argument if it has one, and a closing blank to one string, so
    // tests compare names, arguments and order at once.
    void updateMaxSpeed() override { calls += "updateMaxSpeed "; }
    void disableStart() override { calls += "disableStart "; }
    void enableStart() override { calls += "enableStart "; }
    void setCallback(USCI::IUpperShaftControlCB* cb) override { callback = cb; }
    void clearCallback(USCI::IUpperShaftControlCB* cb) override {
        // Only the callback that is registered can clear itself; a call with another one leaves
        // the current callback in place.
        if (callback == cb) callback = nullptr;
    }
    void setSpeedLimit(int32_t limit) override { calls += "limit " + std::to_string(limit) + " "; }
    void setRunCondition(const std::string& name) override { calls += "run " + name + " "; }
    void setStartCondition(const std::string& name) override { calls += "start " + name + " "; }
    void startFading() override { calls += "startFading "; }
    void applyFadingSpeed() override { calls += "applyFadingSpeed "; }
    void startKickback() override { calls += "startKickback "; }
    void stopAtBottom(bool soft) override { calls += "stopAtBottom " + std::to_string(soft) + " "; }
    void stopAtTop(bool soft) override { calls += "stopAtTop " + std::to_string(soft) + " "; }
    void stopAtPreselectedPosition(bool soft) override { calls += "stopAtPreselected " + std::to_string(soft) + " "; }
    std::string calls;
    USCI::IUpperShaftControlCB* callback = nullptr;
};

class StitchUpperShaftControlMGR : public USCI::IUpperShaftControlMGR {
public:
    // Records the mode asked for and hands out the one shared control, so the test can look at it
    // without knowing when it was requested.
    USCI::IUpperShaftControl* create(int32_t mode, OMThread*) override {
        modes.push_back(mode);
        return &control;
    }
    USCI::IUpperShaftControl* get(OMThread*) override { return &control; }
    void reserved() override {}
    // Only counts. The control is a member and stays usable, so its recordings can still be read
    // after the drive has let it go.
    bool destroy(OMThread*) override {
        ++destroyed;
        return true;
    }
    StitchUpperShaftControl control;
    std::vector<int32_t> modes;
    int destroyed = 0;
};

// The process keeps one upper shaft control manager: this one, unless another test set its own.
StitchUpperShaftControlMGR* stitchUpperShaftControlMGR() {
    static StitchUpperShaftControlMGR manager;
    // Set only when no manager is installed, so another test's manager is never replaced. The null
    // result then tells the fixture to skip. The object is static because the process keeps a
    // pointer to it beyond a single test.
    if (USCI::IUpperShaftControlMGR::getInstance() == nullptr) USCI::IUpperShaftControlMGR::setInstance(&manager);
    return USCI::IUpperShaftControlMGR::getInstance() == &manager ? &manager : nullptr;
}

class StitchDriveController : public StitchController {
public:
    using StitchController::StitchController;
    // Collects the start and stop reports in order and accepts each one by returning true.
    bool notifyMachineStarted() override {
        events += "started ";
        return true;
    }
    bool notifyMachineStopped() override {
        events += "stopped ";
        return true;
    }
    std::string events;
};

class StitchMainDriveTest : public StitchExecutionTest {
protected:
    void SetUp() override {
        StitchExecutionTest::SetUp();
        manager = stitchUpperShaftControlMGR();
        // The skip leaves SetUp before a drive exists. TearDown still runs, and resetting the
        // empty pointer there does nothing.
        if (manager == nullptr) GTEST_SKIP() << "another upper shaft control manager is installed";
        // The manager is shared by the tests of this fixture, so a fresh control is assigned to
        // remove the calls and the callback left by the previous one.
        manager->control = StitchUpperShaftControl();
        manager->modes.clear();
        runOnSewing([this] {
            drive = std::make_unique<CSwcMainDriveComposition>(&driveController, swcThread);
            ASSERT_TRUE(drive->doInitialize());
        });
    }
    void TearDown() override {
        runOnSewing([this] { drive.reset(); });
        StitchExecutionTest::TearDown();
    }
    void onSewing(const std::function<void(CSwcMainDriveComposition&)>& fn) {
        runOnSewing([&] { fn(*drive); });
        drain();
    }
    std::string calls() {
        std::string text;
        // Takes the recorded text and leaves an empty one, so each comparison sees only the calls
        // made since the last. A call whose result is not used just discards what registration has
        // recorded.
        text.swap(manager->control.calls);
        return text;
    }
    StitchDriveController driveController{&processor, &configuration};
    StitchUpperShaftControlMGR* manager = nullptr;
    std::unique_ptr<CSwcMainDriveComposition> drive;
};

}  // namespace

TEST_F(StitchMainDriveTest, ConditionsFollowTheSewingModeAndThreadlessStitching) {
    onSewing([](CSwcMainDriveComposition& d) { d.doSetConditionsForSewingMode(); });  // nothing registered yet
    EXPECT_EQ(calls(), "");
    onSewing([](CSwcMainDriveComposition& d) { d.doRegisterMainDriveForDQPFreeHandSewing(); });
    EXPECT_EQ(manager->modes, std::vector<int32_t>({0}));
    calls();
    struct Case {
        void (CSwcMainDriveComposition::*operation)();
        const char* name;
    };
    // The start condition is set before the run condition, and both get the same name. Free hand
    // sewing has no name of its own and shares the one of the stitch regulator mode.
    const Case cases[] = {
        {&CSwcMainDriveComposition::doSetConditionsForDQPMode, "SWC_DQPMode"},
        {&CSwcMainDriveComposition::doSetConditionsForFreeHandSewingMode, "SWC_DQPMode"},
        {&CSwcMainDriveComposition::doSetConditionsForServiceBalanceAdjustmentMode, "SWC_ServiceBalanceAdjustmentMode"},
        {&CSwcMainDriveComposition::doSetConditionsForSewingMode, "SWC_SewingMode"},
    };
    for (const Case& c : cases) {
        onSewing([&](CSwcMainDriveComposition& d) { (d.*c.operation)(); });
        EXPECT_EQ(calls(), std::string("start ") + c.name + " run " + c.name + " ");
    }
    runOnSewing([] {
        PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender().send(
            MMU::CRcPtrConst<PARI::CParameter>(StitchProcessor::make(440, 1.0f).get()));
    });
    drain();
    onSewing([](CSwcMainDriveComposition& d) { d.doSetConditionsForDQPMode(); });
    EXPECT_EQ(calls(), "start SWC_PunchingMode run SWC_PunchingMode ");
    // Revoking goes to the plain sewing mode, not back to the regulator mode requested just
    // before.
    onSewing([](CSwcMainDriveComposition& d) { d.doRevokeConditionsForThreadlessSitchingMode(); });
    EXPECT_EQ(calls(), "start SWC_SewingMode run SWC_SewingMode ");
}

TEST_F(StitchMainDriveTest, SpeedStartAndUnregistrationWhileRunning) {
    onSewing([](CSwcMainDriveComposition& d) { d.doRegisterMainDriveForDQP(); });
    EXPECT_EQ(manager->modes, std::vector<int32_t>({2}));
    ASSERT_NE(manager->control.callback, nullptr);
    calls();
    onSewing([](CSwcMainDriveComposition& d) {
        d.doSetSpeedRestriction(300);
        // Lifting the restriction is done by setting the largest 32-bit value, 2147483647, as the
        // limit.
        d.doRevokeSpeedRestriction();
        d.doDisableStart();
    });
    EXPECT_EQ(calls(), "limit 300 limit 2147483647 disableStart ");
    // Plays the part of the upper shaft: the start is reported through the callback that the drive
    // registered, on the sewing thread.
    onSewing([&](CSwcMainDriveComposition&) { manager->control.callback->notifyMachineStarted(); });
    EXPECT_TRUE(drive->isRunning());
    onSewing([](CSwcMainDriveComposition& d) {
        // Neither stop controller can be selected while the machine runs, so both calls return
        // false.
        EXPECT_FALSE(d.setSwcStopController());
        EXPECT_FALSE(d.setSwcDQPStopController());
        // Unregistering in the middle of a run has to leave nothing behind. The controller gets a
        // stop report, the disabled start and the speed limit are released, and the callback is
        // removed before the control is given back.
        d.doUnregisterMainDrive();
    });
    EXPECT_FALSE(drive->isRunning());
    EXPECT_EQ(driveController.events, "started stopped ");
    EXPECT_EQ(calls(), "enableStart limit 2147483647 ");
    EXPECT_EQ(manager->control.callback, nullptr);
    EXPECT_EQ(manager->destroyed, 1);
    // After that, requests find no control and are dropped.
    onSewing([](CSwcMainDriveComposition& d) { d.doDisableStart(); });  // nothing registered
    EXPECT_EQ(calls(), "");
}

TEST_F(StitchMainDriveTest, FadeAndBreakActsOnlyInTheStateWhereARequestFits) {
    CSwcFadeAndBreakController* fade = drive->getItsCSwcFadeAndBreakController();
    EXPECT_EQ(fade->getStateName(), "regularRunning");
    onSewing([](CSwcMainDriveComposition& d) { d.doRegisterMainDriveForRegularSewing(); });
    calls();
    struct Step {
        bool (CSwcMainDriveComposition::*request)();
        const char* calls;
        const char* state;
    };
    // Each row starts in the state the previous one left, so the order of the rows is part of the
    // test. A stop or cancel in regularRunning does nothing, a second start of fading is ignored,
    // and so is another break while the first waits for the stop. The last row shows that a break
    // needs no fading before it.
    const Step steps[] = {
        {&CSwcMainDriveComposition::doReleaseStopPositionReached, "", "regularRunning"},
        {&CSwcMainDriveComposition::doReleaseCancelFading, "", "regularRunning"},
        {&CSwcMainDriveComposition::doReleaseStartFading, "applyFadingSpeed ", "fading"},
        {&CSwcMainDriveComposition::doReleaseStartFading, "", "fading"},
        {&CSwcMainDriveComposition::doReleaseCancelFading, "updateMaxSpeed ", "regularRunning"},
        {&CSwcMainDriveComposition::doReleaseStartFading, "applyFadingSpeed ", "fading"},
        {&CSwcMainDriveComposition::doReleaseBreakAtBottom, "stopAtBottom 0 ", "waitingForStopped"},
        {&CSwcMainDriveComposition::doReleaseBreakAtTop, "", "waitingForStopped"},
        {&CSwcMainDriveComposition::doReleaseStopPositionReached, "updateMaxSpeed updateMaxSpeed ", "regularRunning"},
        {&CSwcMainDriveComposition::doReleaseBreakAtPreselected, "stopAtPreselected 0 ", "waitingForStopped"},
    };
    for (const Step& step : steps) {
        // The request returns true even when the state ignores it, so only the calls and the state
        // name tell whether it had an effect.
        onSewing([&](CSwcMainDriveComposition& d) { EXPECT_TRUE((d.*step.request)()); });
        EXPECT_EQ(calls(), step.calls) << step.state;
        EXPECT_EQ(fade->getStateName(), step.state);
    }
    // These two go directly to the control without passing the state chart, which is still waiting
    // for the stop from the last row. The direct call gives startFading, where the chart's request
    // gives applyFadingSpeed.
    onSewing([](CSwcMainDriveComposition& d) {
        d.doReleaseNeedleToggle();
        d.startFading();
    });
    EXPECT_EQ(calls(), "startKickback startFading ");
}

TEST_F(StitchMainDriveTest, WithoutUpperShaftControlTheChartStillMovesAndSaysSo) {
    testsupport::TraceCapture capture;
    // The text counted below is traced at information level.
    trace.source().setThreshold(TCSI::TL_INFO);
    onSewing([](CSwcMainDriveComposition& d) {
        // No drive was registered, so there is no control to call. The state still goes through
        // fading to waitingForStopped, and each of the two requests leaves one trace line, which
        // makes the count of 2.
        d.doReleaseStartFading();
        d.doReleaseBreakAtTop();
    });
    EXPECT_EQ(drive->getItsCSwcFadeAndBreakController()->getStateName(), "waitingForStopped");
    EXPECT_EQ(capture.count(" --> itsIUpperShaftControl  not available"), 2);
    EXPECT_EQ(calls(), "");
}

}  // namespace stitchexecution
}  // namespace swc_tests
