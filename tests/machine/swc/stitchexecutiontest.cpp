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
    StitchActuators() {
        subscribe(TQX_THREAD_TENSION);
        subscribe(TQX_PRESSER_FOOT_PRESSURE);
    }
    void onMsgNPXMoveToPositionMm(const NPXI::CMsgNPXMoveToPositionMm& m) override { npx.push_back(m.getMm()); }
    void onMsgNPXSetMaxTraversingRangeMm(const NPXI::CMsgNPXSetMaxTraversingRangeMm&) override { ++npxRanges; }
    void onMsgFFYSetWorkFeedMm(const FFYI::CMsgFFYSetWorkFeedMm& m) override { ffy.push_back(m.getFeedMm()); }
    void onMsgFFXSetWorkFeedMm(const FFXI::CMsgFFXSetWorkFeedMm& m) override { ffx.push_back(m.getFeedMm()); }
    void onMsgASLSetStitchLength(ASLI::CMsgASLSetStitchLength* m) override { asl.push_back(m->getStitchLength()); }
    void onMsgNBCSetNeedleBarClutch(const NBCI::CMsgNBCSetNeedleBarClutch& m) override {
        clutch.push_back(m.getCommand());
    }
    void onMsgNBCEnableDeclutch(const NBCI::CMsgNBCEnableDeclutch& m) override {
        declutch.push_back(m.isDeclutchEnabled());
    }
    void onMsgNBCSkipStitch(const NBCI::CMsgNBCSkipStitch& m) override {
        skips.push_back(std::to_string(m.isActual()) + std::to_string(m.isNext()) + std::to_string(m.isLast()));
    }
    void onMsgPARChangeParameter(PARI::CMsgPARChangeParameter* m) override {
        const auto parameter = m->getParameter();
        const PARI::CVariant* value = parameter->getValue(PARI::CParameter::TEMP, true);
        (parameter->getId() == TQX_THREAD_TENSION ? tension : pressure).push_back(value->asFloat());
    }
    std::vector<float> npx, ffy, ffx, tension, pressure;
    std::vector<uint32_t> asl;
    std::vector<int32_t> clutch;
    std::vector<bool> declutch;
    std::vector<std::string> skips;
    int npxRanges = 0;
};

class StitchExecutionTest : public ::testing::Test {
protected:
    void SetUp() override {
        MSGI::IMsgChannel::startDelivery();
        threshold_ = trace.source().getThreshold();
        CSwcLogicalAxis::setMyActuationsEnabled(true);
        CSwcHelper::setUsp(&processor);
        actuatorThread_ = threads_.thread("SwcTestActuators");
        swcThread = threads_.thread("SwcTestSewing");
        threads_.runOn(actuatorThread_, [this] {
            actuators = std::make_unique<StitchActuators>();
            // The actuators' ranges: needle +-4.5 mm and feed +-5 mm at 20 steps per mm.
            NPXI::CMsgNPXStateChanged::CMsgNPXStateChangedSender().send(std::nullopt, {-90, 90, -4.5f, 4.5f, 0, 0.0f});
            FFYI::CMsgFFYWorkFeedStateChanged::CMsgFFYWorkFeedStateChangedSender().send(
                std::nullopt, std::nullopt, {-100, 100, -5.0f, 5.0f, 0, 0.0f});
        });
    }
    void TearDown() override {
        threads_.runOn(actuatorThread_, [this] { actuators.reset(); });
        CSwcHelper::setUsp(nullptr);
        trace.source().setThreshold(threshold_);
    }
    void drain() { threads_.drain(); }
    void advance(uint32_t ticks) { threads_.advance(ticks); }
    void runOnSewing(const std::function<void()>& fn) { threads_.runOn(swcThread, fn); }

    msgitest::Threads threads_;
    StitchProcessor processor;
    CSwcConfiguration configuration;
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
    const Case cases[] = {
        {{0, 2, 4, 6}, -1.0, 0.1, false}, {{0, 2, 4, 6}, 7.0, 5.9, false}, {{0, 2, 4, 6}, 2.5, 1.9, false},
        {{0, 2, 4, 6}, 3.5, 4.1, false},  {{0, 2, 4, 6}, 3.0, 1.9, false}, {{0, 2, 4, 6}, 1.0, 1.0, true},
        {{0, 2, 4, 6}, 2.05, 2.05, true}, {{0, 0.05}, -1.0, 0.025, false},
    };
    for (const Case& c : cases) {
        const BTI::CRangeVector ranges(c.ranges);
        double value = c.value;
        EXPECT_EQ(ranges.fitIntoRange(value, 0.1), c.contained) << c.value;
        EXPECT_NEAR(value, c.expected, 1e-9) << c.value;
    }
}

TEST(SwcRangeVectorTest, ContainsHonoursTheToleranceAtTheEdges) {
    const BTI::CRangeVector ranges({-4.5, 4.5});
    EXPECT_TRUE(ranges.contains(0.0, 0.1));
    EXPECT_TRUE(ranges.contains(4.55, 0.1));
    EXPECT_FALSE(ranges.contains(4.7, 0.1));
    EXPECT_FALSE(BTI::CRangeVector().contains(0.0, 0.1));
}

TEST(SwcSewingWorkerTest, NormalizeRangesOrdersBothSidesAroundZero) {
    float a = 3, b = -5, c = -2, d = 1;
    long e = 4, f = -1, g = 7, h = -3;
    CSwcSewingWorker::normalizeRanges(a, b, c, d, e, f, g, h);
    EXPECT_EQ(std::vector<float>({a, b, c, d}), std::vector<float>({-5, -3, 1, 2}));
    EXPECT_EQ(std::vector<long>({e, f, g, h}), std::vector<long>({-4, -1, 3, 7}));
}

// --- axes ---------------------------------------------------------------------------

TEST_F(StitchExecutionTest, DefaultAxisLimitsEveryRangeToZeroAndTracesIt) {
    CSwcLogicalAxis axis("Test");
    testsupport::TraceCapture capture;
    trace.source().setThreshold(TCSI::TL_INFO);
    axis.setMaxTraversingRange(-2.0f, 3.0f, 1.0f, false);
    EXPECT_EQ(axis.getMyMaxTraversingRangeMmLowerBound(), 0.0f);
    EXPECT_EQ(axis.getMyMaxTraversingRangeMmUpperBound(), 0.0f);
    EXPECT_EQ(axis.getMyMaxStroke(), 0.0f);
    EXPECT_TRUE(capture.contains("Test::setMaxTraversingRange( aValueLowerBound = "));
    EXPECT_TRUE(capture.contains("no axis mounted ---> default axis used instead"));
    EXPECT_TRUE(axis.getMyMaxTraversingRangeIsPending());
}

TEST_F(StitchExecutionTest, UnchangedRangeIsNotPublishedAgainUnlessForced) {
    runOnSewing([] {
        CSwcAxisNeedlePositionX npx("CSwcAxisNeedlePositionX");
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
        npx.doMove(1.0f, 1.0f, 1.0f);
        npx.doMove(1.0f, 1.0f, 1.0f);
        npx.doMove(0.0f, 9.0f, 0.0f);  // beyond the default range of 4.5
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
        ffy.doMove(0.0f);
        ffy.doMove(0.5f);
        ffy.doMove(0.5f);
    });
    drain();
    EXPECT_EQ(actuators->ffy, std::vector<float>({0.5f}));
}

TEST_F(StitchExecutionTest, StitchRegulatorSendsMicrometresEveryTimeUnlessBlocked) {
    testsupport::TraceCapture capture;
    trace.source().setThreshold(TCSI::TL_INFO);
    float value = 0.0f;
    long steps = 5;
    runOnSewing([&] {
        CSwcAxisDQP axis("CSwcAxisDQP");
        axis.doMove(-2.5f);
        axis.doMove(2.0004f);
        axis.doMove(2.0004f);
        axis.setMyMoveBlocked(true);
        axis.doMove(3.0f);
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
    auto take = [&] {
        drain();
        declutch.push_back(actuators->declutch);
        clutch.push_back(actuators->clutch);
    };
    auto axis = std::make_shared<CSwcAxisNeedleBarClutch>("CSwcAxisNeedleBarClutch");
    runOnSewing([&] { axis->doMove(true); });  // no reason, never engaged: nothing
    take();
    runOnSewing([&] { axis->doEnableAxis(); });
    take();
    runOnSewing([&] {
        axis->doEnableAxisSecondary();
        axis->doDisableAxis();  // the secondary reason still holds
    });
    take();
    runOnSewing([&] { axis->doDisableAxisSecondary(); });
    take();
    EXPECT_EQ(clutch[0], std::vector<int32_t>());
    EXPECT_EQ(declutch[1], std::vector<bool>({true}));
    EXPECT_EQ(clutch[1], std::vector<int32_t>({0, 1}));  // enabling ends declutched
    EXPECT_EQ(declutch[2], std::vector<bool>({true, true}));
    EXPECT_EQ(declutch[3], std::vector<bool>({true, true, false}));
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
    const Case cases[] = {
        {1.3f, 1.0f, ") out of range --> forced to 1.0"},
        {-0.2f, 0.0f, ") out of range --> forced to 0.0"},
        {0.5f, 0.5f, nullptr},
        {0.005f, 0.005f, "der Wert ist zu tief!!!"},
    };
    auto axis = std::make_shared<CSwcAxisThreadTension>("CSwcAxisThreadTension");
    for (const Case& c : cases) {
        capture.clear();
        actuators->tension.clear();
        runOnSewing([&] {
            axis->setMyThreadTensionValue(c.value);
            axis->doMove();
        });
        drain();
        ASSERT_EQ(actuators->tension.size(), 1u) << c.value;
        EXPECT_FLOAT_EQ(actuators->tension[0], c.sent);
        if (c.warning != nullptr) {
            EXPECT_TRUE(capture.contains(c.warning)) << c.value;
        }
    }
    actuators->tension.clear();
    runOnSewing([&] {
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
        CSwcAxisPresserFootPressure::resetMyLastSentPressure();
        CSwcAxisPresserFootPressure axis("CSwcAxisPresserFootPressure");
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
    runOnSewing([&] { first = &CSwcAxisServer::getInstance(); });  // its construction resets the feed x range
    CSwcAxisServer& server = CSwcAxisServer::getInstance();
    EXPECT_EQ(&server, first);
    ASSERT_EQ(server.getAxes().size(), 10u);
    EXPECT_STREQ(server.getFeedYAxis()->getName(), "CSwcAxisFabricFeedY");
    runOnSewing([&] { EXPECT_TRUE(server.assignAxesForDQPSewing()); });
    EXPECT_STREQ(server.getFeedYAxis()->getName(), "CSwcAxisDQP");
    EXPECT_STREQ(server.getFeedXAxis()->getName(), "CSwcAxisFabricFeedX");
    runOnSewing([&] { EXPECT_TRUE(server.assignAxesForRegularSewing()); });
    EXPECT_STREQ(server.getFeedYAxis()->getName(), "CSwcAxisFabricFeedY");
    server.setAllAxesFlag(true);
    for (CSwcLogicalAxis* axis : server.getAxes()) EXPECT_TRUE(axis->getMyNotifyDifferentMaxTraversingRangeOnly());
    server.setAllAxesFlag(false);
}

}  // namespace swc_tests
