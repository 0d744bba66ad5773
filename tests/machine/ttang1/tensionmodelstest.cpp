// The tension mappings, the device range, the dynamic tension's models and
// calculation, the messages and the calibration, on a test thread with the
// parameters they read published on the parameter channel.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "ffxi/cmsgffxsetmaxtraversingrangemm.h"
#include "ffxi/cmsgffxsetworkfeedmm.h"
#include "msgi/cmsgtimer.h"
#include "msgi/imsgchannel.h"
#include "msgi/imsgfactory.h"
#include "nbci/cmsgnbcenabledeclutch.h"
#include "nbci/cmsgnbcskipstitch.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cmsgparsaveparametersettings.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "srci/cmsgsrctestcommand.h"
#include "srci/cmsgsrctestresponse.h"
#include "support/poolcheck.h"
#include "support/textstore.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "ttai/cmsgttasettension.h"
#include "ttai/cmsgttasteppermovetoposition.h"
#include "ttai/cmsgttastepperstatechanged.h"
#include "ttai/cmsgttastepperstrategy.h"
#include "ttai/ttairegistration.h"
#include "ttang1/ccalibrationpoint.h"
#include "ttang1/cconfiguration.h"
#include "ttang1/cdeviceunitrange.h"
#include "ttang1/cdynamicffx.h"
#include "ttang1/cdynamicnbc.h"
#include "ttang1/cdynamicthreadtension.h"
#include "ttang1/cregulation.h"
#include "ttang1/cringbuffer.h"
#include "ttang1/cstitcharrangementconfig.h"
#include "ttang1/ctension2stepper3point.h"
#include "ttang1/ctension2stepperlinearbend.h"
#include "ttang1/ctension2stepperom.h"
#include "ttang1/ctracetension.h"
#include "ttang1/ctensioncalibrationapp.h"
#include "ttang1/ctwopointlinearequation.h"
#include "ttang1/ttang1registration.h"
#include "ttang1/ttang1trace.h"

namespace ttang1_tests {

using namespace TTANG1;
using MMU::CRcPtrConst;
using PARI::CParameter;
using PARI::CVariant;

namespace {

// Reads the object from its text, wrapped in <root> unless it is already.
bool loadBare(const std::string& bare, SERI::IComplexType& object) {
    // rfind with start position 0 can match only at the very beginning, so this is a prefix test.
    // A text with a blank before its root element would be wrapped a second time.
    const std::string text = bare.rfind("<root>", 0) == 0 ? bare : "<root>" + bare + "</root>";
    return testsupport::loadText(text, object);
}

// What the objects under test send, as seen from another thread.
class Observer : public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver,
                 public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
                 public PARI::CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsReceiver,
                 public TTAI::CMsgTTAStepperMoveToPosition::CMsgTTAStepperMoveToPositionReceiver,
                 public SRCI::CMsgSRCTestResponse::CMsgSRCTestResponseReceiver,
                 public SRCI::CMsgSRCTestCommand::CMsgSRCTestCommandReceiver {
public:
    // One observer serves tests that look at many parameter ids, such as 376, 427 and 506, so both
    // parameter receivers subscribe to all of them instead of naming ids.
    Observer() {
        PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver::subscribeAll(true);
        PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver::subscribeAll(true);
    }
    void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& m) override {
        requests.add(describe(m.getParameter()));
    }
    void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& m) override {
        announced.add(describe(m.getParameter()));
    }
    void onMsgPARSaveParameterSettings(const PARI::CMsgPARSaveParameterSettings&) override { saves.add(1); }
    void onMsgTTAStepperMoveToPosition(const TTAI::CMsgTTAStepperMoveToPosition& m) override {
        moves.add(m.getPositionSteps());
    }
    void onMsgSRCTestResponse(const SRCI::CMsgSRCTestResponse& m) override {
        responses.add(static_cast<int32_t>(m.getResponse()));
    }
    void onMsgSRCTestCommand(const SRCI::CMsgSRCTestCommand& m) override { commands.add(m.getCommand()); }

    // Turns a parameter into "id=value" so that lists of messages can be compared as plain text.
    // The number keeps the first eight characters of its six-decimal form: 100 becomes "100.0000",
    // 5000 becomes "5000.000" and 3 becomes "3.000000". Expected texts must be cut the same way. A
    // null pointer gives "none", a missing value "id=null", and a curve "id=vector" without its
    // samples.
    static std::string describe(const CRcPtrConst<CParameter>& p) {
        if (p.isNull()) return "none";
        const CVariant* v = p->getValue(CParameter::TEMP, true);
        std::string text = std::to_string(p->getId()) + "=";
        if (v == nullptr || v->isNull()) return text + "null";
        if (v->isDoubleVector()) return text + "vector";
        return text + std::to_string(v->asDouble()).substr(0, 8);
    }
    std::vector<std::string> announcedOf(int32_t id) const {
        std::vector<std::string> out;
        // The equals sign belongs to the prefix; without it, asking for id 42 would also return
        // the records of 427 and 428.
        const std::string prefix = std::to_string(id) + "=";
        for (const std::string& s : announced.values())
            if (s.rfind(prefix, 0) == 0) out.push_back(s);
        return out;
    }

    msgitest::Log<std::string> requests;
    msgitest::Log<std::string> announced;
    msgitest::Log<int> saves;
    msgitest::Log<int32_t> moves;
    msgitest::Log<int32_t> responses;
    msgitest::Log<int32_t> commands;
};

// The senders with which a test plays the parameter server, the service tool, the stepper, the
// axes and the clutch. They are built and destroyed on the thread Other, and the tests send
// through them there too, so the objects on the thread TTA receive their messages from a foreign
// thread as well.
class Peer {
public:
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender parameter;
    PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender request;
    SRCI::CMsgSRCTestCommand::CMsgSRCTestCommandSender command;
    SRCI::CMsgSRCTestResponse::CMsgSRCTestResponseSender response;
    TTAI::CMsgTTAStepperStateChanged::CMsgTTAStepperStateChangedSender state;
    FFXI::CMsgFFXSetWorkFeedMm::CMsgFFXSetWorkFeedMmSender workFeed;
    FFXI::CMsgFFXSetMaxTraversingRangeMm::CMsgFFXSetMaxTraversingRangeMmSender feedRange;
    NBCI::CMsgNBCEnableDeclutch::CMsgNBCEnableDeclutchSender declutch;
    NBCI::CMsgNBCSkipStitch::CMsgNBCSkipStitchSender skip;
};

// Fixture with two threads. Objects that send or receive messages live on TTA, while the peer and
// the observer live on Other. The helpers run a piece of work on one of the threads and then
// drain, so a test can look at the results directly after the call.
class TensionModels : public testing::Test {
public:
    void SetUp() override {
        // A function-local static is initialised once per process, so the creators are registered
        // by the first test that comes here and not again for the following ones.
        static const bool registered = [] {
            TTAI::registerCreators();
            TTANG1::registerCreators();
            return true;
        }();
        (void)registered;
        testsupport::FrameworkHarness::setPoolCheck(&testsupport::poolsOtherThanParameters);
        MSGI::IMsgChannel::startDelivery();
        MSGI::CMsgTimer::initTimers();
        tta_ = threads_.thread("TTA", 1);
        other_ = threads_.thread("Other", 20);
        threads_.runOn(other_, [&] {
            peer_ = std::make_unique<Peer>();
            observer_ = std::make_unique<Observer>();
        });
        threads_.drain();
    }
    // The objects under test go first, on the thread that built them, while the peer and the
    // observer still exist; these two then go on their own thread. Resetting a pointer that the
    // test never filled does nothing.
    void TearDown() override {
        on([&] {
            dynamic_.reset();
            calibration_.reset();
        });
        threads_.runOn(other_, [&] {
            peer_.reset();
            observer_.reset();
        });
        threads_.drain();
    }
    // Runs fn on the thread TTA and waits until the messages it caused have been handled. An
    // ASSERT inside fn leaves only fn, not the test that called on().
    void on(testsupport::FunctionRef fn) {
        threads_.runOn(tta_, fn);
        threads_.drain();
    }
    // Announces a parameter as changed, which is how the models get to know their calibration and
    // switches. The variants come from new and are handed to the parameter; nothing here releases
    // them. The id is narrowed to 16 bits, so a value above 65535 would arrive as another id.
    void publish(int32_t id, CVariant* value, CVariant* min = nullptr, CVariant* max = nullptr) {
        threads_.runOn(other_, [&] {
            peer_->parameter.send(CRcPtrConst<CParameter>(new CParameter(static_cast<uint16_t>(id), value, min, max)));
        });
        threads_.drain();
    }
    // Unlike publish, this asks for a change instead of announcing one: the message goes out on
    // the request channel, and it is up to the receiver whether it takes the value.
    void request(int32_t id, CVariant* value) {
        threads_.runOn(other_, [&] {
            peer_->request.send(CRcPtrConst<CParameter>(new CParameter(static_cast<uint16_t>(id), value)));
        });
        threads_.drain();
    }
    void publishLong(int32_t id, int32_t value) { publish(id, new CVariant(value)); }

    // Declared first and therefore destroyed last, after the pointers below that refer to objects
    // used on these threads.
    msgitest::Threads threads_;
    OMThread* tta_ = nullptr;
    OMThread* other_ = nullptr;
    std::unique_ptr<Peer> peer_;
    std::unique_ptr<Observer> observer_;
    std::unique_ptr<CDynamicThreadTension> dynamic_;
    std::unique_ptr<CConfiguration> calibration_;
};

// ---------------------------------------------------------------- mappings

TEST_F(TensionModels, TheOMLineConvertsOnlyWithAPublishedAdjustment) {
    CTension2StepperOM om;
    ASSERT_TRUE(
        loadBare("<Tension2StepperOM ID=\"1\" VERSION=\"0\"><TensionMin>0 </TensionMin><TensionMax>10 "
                 "</TensionMax><StepMin>0 </StepMin><StepMax>1000 </StepMax></Tension2StepperOM>",
                 om));
    int32_t steps = -1;
    double tension = -1.0;
    // The line itself is loaded, but no adjustment has been published yet, so all three
    // conversions refuse instead of assuming 0.
    EXPECT_FALSE(om.getSteps(45.0, steps));
    EXPECT_FALSE(om.getDifferenceSteps(45.0, steps));
    EXPECT_FALSE(om.getTension(455, tension));
    publishLong(CTension2StepperOM::kAdjustment, 5);
    struct Case {
        double tension;
        int32_t steps;
        int32_t difference;
    };
    // The line maps 0 to 10 onto 0 to 1000 steps, and the input counts in tenths: 45 is 4.5, hence
    // 450 steps, plus the adjustment 5. 200 is held at the top, 1000 + 5. A position is held at 0
    // from below, so -10 gives 5, but as a difference it gives -100. Differences carry no
    // adjustment and are held between -1000 and 1000, as -400 shows.
    for (const Case& c : {Case{45.0, 455, 450}, Case{200.0, 1005, 1000}, Case{-10.0, 5, -100}, Case{0.04, 5, 0},
                          Case{-400.0, 5, -1000}}) {
        ASSERT_TRUE(om.getSteps(c.tension, steps)) << c.tension;
        EXPECT_EQ(steps, c.steps) << c.tension;
        ASSERT_TRUE(om.getDifferenceSteps(c.tension, steps));
        EXPECT_EQ(steps, c.difference) << c.tension;
    }
    // The way back takes the adjustment off first, (455 - 5) / 100 = 4.5. The result is in the
    // unit of TensionMax, not in the tenths that getSteps takes.
    ASSERT_TRUE(om.getTension(455, tension));
    EXPECT_DOUBLE_EQ(tension, 4.5);
    // A tension that is not a number is refused; it has no step count to be limited to.
    EXPECT_FALSE(om.getSteps(std::nan(""), steps));
}

TEST_F(TensionModels, TheThreePointCurveRunsThroughItsCalibratedSteps) {
    CTension2Stepper3Point curve;
    ASSERT_TRUE(
        loadBare("<Tension2Stepper3Point ID=\"1\" VERSION=\"0\"><CalibrationTensionLow>20 "
                 "</CalibrationTensionLow><CalibrationTensionHigh>50 </CalibrationTensionHigh>"
                 "<CalibrationTensionHighest>80 </CalibrationTensionHighest><CalibrationBreakPoint>50 "
                 "</CalibrationBreakPoint><TensionHighFactorObsolete>1.5 </TensionHighFactorObsolete>"
                 "</Tension2Stepper3Point>",
                 curve));
    EXPECT_FALSE(curve.update());  // nothing published yet
    // 427, 428 and 631 hold the steps at the configured tensions 20, 50 and 80. The three ids set
    // to 0 here are published too, so that update() finds a value for them all.
    for (int32_t id : {630, 629, 632}) publishLong(id, 0);
    publishLong(427, 100);
    publishLong(428, 400);
    publishLong(631, 1000);
    ASSERT_TRUE(curve.update());
    int32_t steps = 0;
    // Below the break point at 50 the slope is (400 - 100) / (50 - 20) = 10, so 35 gives 100 + 15
    // x 10 = 250. Above it the slope is (1000 - 400) / (80 - 50) = 20, so 65 gives 400 + 15 x 20 =
    // 700.
    for (auto [t, s] : std::vector<std::pair<double, int32_t>>{{35, 250}, {50, 400}, {65, 700}, {20, 100}}) {
        ASSERT_TRUE(curve.getSteps(t, steps));
        EXPECT_EQ(steps, s) << t;
    }
    // The upper slope, 20 a unit, in both directions alike.
    for (auto [d, s] : std::vector<std::pair<double, int32_t>>{{2.0, 40}, {-2.0, -40}, {-0.5, -10}, {0.01, 0}}) {
        // A difference has no starting point from which a slope could be chosen, so the steeper
        // one is used throughout. 0.01 x 20 is 0.2 of a step, which ends at 0.
        ASSERT_TRUE(curve.getDifferenceSteps(d, steps));
        EXPECT_EQ(steps, s) << d;
    }
    // Far beyond the points the steps stop at the ends of their type.
    ASSERT_TRUE(curve.getSteps(1e12, steps));
    EXPECT_EQ(steps, std::numeric_limits<int32_t>::max());
    ASSERT_TRUE(curve.getDifferenceSteps(-1e12, steps));
    // The lower end is the negated maximum, not the type's minimum, so the limits are symmetric.
    EXPECT_EQ(steps, -std::numeric_limits<int32_t>::max());
    double tension = 0.0;
    // Back along the upper part: 50 + (700 - 400) / 20 = 65.
    ASSERT_TRUE(curve.getTension(700, tension));
    EXPECT_DOUBLE_EQ(tension, 65.0);
    // The service offsets move only the service curve.
    publishLong(629, 30);
    // New parameter values are taken over by update(), which is called again after each change.
    // The offset of 30 lifts the service curve at 50 from 400 to 430, while getFactorySteps still
    // gives the calibrated 400.
    ASSERT_TRUE(curve.update());
    ASSERT_TRUE(curve.getSteps(50, steps));
    EXPECT_EQ(steps, 430);
    ASSERT_TRUE(curve.getFactorySteps(50, steps));
    EXPECT_EQ(steps, 400);
    // Without the highest point the upper slope is the lower one times the factor.
    publishLong(629, 0);
    // A published 0 counts as no highest point. The upper slope then follows from the lower one,
    // (400 - 100) / (50 - 20) = 10, and the loaded factor 1.5.
    publishLong(631, 0);
    ASSERT_TRUE(curve.update());
    ASSERT_TRUE(curve.getDifferenceSteps(2.0, steps));
    EXPECT_EQ(steps, 30);  // 10 x 1.5 x 2
}

TEST_F(TensionModels, TheLinearBendIsSteeperAboveItsTurningPoint) {
    CTension2StepperLinearBend bend;
    ASSERT_TRUE(
        loadBare("<Tension2StepperLinearBend ID=\"1\" VERSION=\"0\"><CalibrationTensionLow>20 "
                 "</CalibrationTensionLow><CalibrationTensionHigh>60 </CalibrationTensionHigh>"
                 "<TensionTurningPoint>40 </TensionTurningPoint><TensionHighFactor>2 </TensionHighFactor>"
                 "</Tension2StepperLinearBend>",
                 bend));
    // 429 says that the calibration is done; 427 and 428 then give the steps at the tensions 20
    // and 60.
    publish(429, new CVariant(true));
    publish(427, new CVariant(int32_t{200}));
    publish(428, new CVariant(int32_t{800}));
    int32_t steps = 0;
    // The slope above 40 is twice the one below it. From 20 to 60 that makes 20 + 2 x 20 = 60
    // parts for 800 - 200 = 600 steps, so 10 a unit below and 20 above: 40 gives 400, and 50 gives
    // 400 + 10 x 20 = 600.
    for (auto [t, s] : std::vector<std::pair<double, int32_t>>{{20, 200}, {40, 400}, {50, 600}, {60, 800}}) {
        ASSERT_TRUE(bend.getSteps(t, steps));
        EXPECT_EQ(steps, s) << t;
    }
    double tension = 0.0;
    ASSERT_TRUE(bend.getTension(600, tension));
    EXPECT_DOUBLE_EQ(tension, 50.0);
    // As with the three-point curve, a difference takes the steeper slope, here 20 a unit.
    ASSERT_TRUE(bend.getDifferenceSteps(1.0, steps));
    EXPECT_EQ(steps, 20);
    // A usable calibration is left as it is; the next test shows the requests that follow an
    // unusable one.
    EXPECT_TRUE(observer_->requests.values().empty());
}

TEST_F(TensionModels, ADegenerateLinearBendCalibrationFallsBackToTheDefaultsAndWithdrawsDone) {
    CTension2StepperLinearBend bend;
    ASSERT_TRUE(
        loadBare("<Tension2StepperLinearBend ID=\"1\" VERSION=\"0\"><CalibrationTensionLow>20 "
                 "</CalibrationTensionLow><CalibrationTensionHigh>60 </CalibrationTensionHigh>"
                 "<TensionTurningPoint>40 </TensionTurningPoint><TensionHighFactor>2 </TensionHighFactor>"
                 "</Tension2StepperLinearBend>",
                 bend));
    publish(429, new CVariant(true));
    // Equal steps: the user's calibration, defaults 100 and 700.
    auto steps = [&](int32_t id, int32_t def, int32_t user) {
        auto* p = new CParameter(static_cast<uint16_t>(id), new CVariant(def));
        // The constructor's value stays in the parameter as its default while the user's value
        // lies over it. Reading therefore gives 500 for both points, and 100 and 700 are still
        // there to fall back on.
        p->setUserLong(user);
        threads_.runOn(other_, [&] { peer_->parameter.send(CRcPtrConst<CParameter>(p)); });
        threads_.drain();
    };
    steps(427, 100, 500);
    steps(428, 700, 500);
    int32_t s = 0;
    // With 500 steps at both points no slope can be formed. The conversion still succeeds, using
    // the defaults: the tension 20 is the lower point and gives 100. It runs on TTA because the
    // correction sends messages.
    on([&] { EXPECT_TRUE(bend.getSteps(20, s)); });
    threads_.drain();
    EXPECT_EQ(s, 100);
    // The order is part of the expectation: the done flag is withdrawn first, then both points are
    // set back to their defaults, and a single save follows for the three changes.
    EXPECT_EQ(observer_->requests.values(), (std::vector<std::string>{"429=0.000000", "427=100.0000", "428=700.0000"}));
    EXPECT_EQ(observer_->saves.size(), 1u);
}

// ------------------------------------------------------------ device range

TEST_F(TensionModels, TheCalibratedRangeNarrowsTheConfiguredOneAndIsCorrectedOncePerValue) {
    CDeviceUnitRange range;
    ASSERT_TRUE(
        loadBare("<TTA_DeviceUnitRange ID=\"1\" VERSION=\"0\"><Min>0 </Min><Max>5000 </Max>"
                 "</TTA_DeviceUnitRange>",
                 range));
    EXPECT_EQ(range.getMax(), 5000);  // calibration not done
    publish(377, new CVariant(true));
    // 5200 lies above the configured 5000. The range answers with 5000 and also asks for the
    // parameter itself to be set to 5000 and saved.
    publishLong(376, 5200);
    int32_t max = 0;
    on([&] { max = range.getMax(); });
    EXPECT_EQ(max, 5000);
    EXPECT_EQ(observer_->requests.values(), std::vector<std::string>{"376=5000.000"});
    EXPECT_EQ(observer_->saves.size(), 1u);
    // Same published value, so asking again sends no second request. Without this every call of
    // getMax would repeat the correction until the parameter changed.
    on([&] { range.getMax(); });
    EXPECT_EQ(observer_->requests.size(), 1u);
    // A different value that is again too large is a new case and is corrected once more.
    publishLong(376, 5100);
    on([&] { range.getMax(); });
    EXPECT_EQ(observer_->requests.size(), 2u);
    // 4800 lies inside the configured range: it becomes the limit as it stands, and the number of
    // requests stays at 2.
    publishLong(376, 4800);
    on([&] { max = range.getMax(); });
    EXPECT_EQ(max, 4800);
    EXPECT_EQ(observer_->requests.size(), 2u);
    struct Case {
        int32_t in, out;
        bool unchanged;
    };
    for (const Case& c : {Case{6000, 4800, false}, Case{2500, 2500, true}, Case{-3, 0, false}}) {
        int32_t p = c.in;
        // clamp changes its argument in place and returns true when there was nothing to change.
        // 6000 is brought to the calibrated 4800, not to the configured 5000, and -3 to the
        // minimum 0.
        EXPECT_EQ(range.clamp(p), c.unchanged) << c.in;
        EXPECT_EQ(p, c.out) << c.in;
    }
    // The span is still the configured 5000 - 0, although the calibrated maximum is 4800 at this
    // point.
    EXPECT_EQ(range.getSpan(), 5000);
}

// ----------------------------------------------------------- tension trace

namespace {

// 600 steps a unit with the service offsets, 400 without; the factory curve
// cannot convert above 9.
class LineMapping : public ITension2StepperPosition {
public:
    const char* getClassName() override { return "LineMapping"; }
    void describeAttributes(SERI::ISerContext&) override {}
    bool update() override {
        ++updates;
        return true;
    }
    bool getDifferenceSteps(double, int32_t&) override { return false; }
    // Not limited here: the tension 10 gives 6000 steps, above the range's 5000, so the test can
    // tell that the trace does the limiting.
    bool getSteps(double tension, int32_t& steps) override {
        steps = round(tension * 600);
        return true;
    }
    bool getFactorySteps(double tension, int32_t& steps) override {
        if (tension > 9) return false;
        steps = round(tension * 400);
        return true;
    }
    bool getTension(int32_t, double&) override { return false; }
    // Atomic because the trace built on TTA drives update(), while the test reads the count from
    // its own thread.
    std::atomic<int> updates{0};
};

// Fetches the samples last published under the id. A parameter that was never announced, or that
// has no value, gives an empty vector, which the size checks of the caller then report.
std::vector<double> curve(int32_t id) {
    CRcPtrConst<CParameter> p = PARI::CMsgPARParameterChanged::getCurrentParameter(id);
    if (p.isNull() || p->getValue(CParameter::TEMP, true) == nullptr) return {};
    return p->getValue(CParameter::TEMP, true)->getDoubleVector();
}

}  // namespace

TEST_F(TensionModels, ABurstOfCalibrationChangesPublishesBothCurvesOnceHalfASecondAfterTheFirst) {
    CDeviceUnitRange range;
    ASSERT_TRUE(
        loadBare("<TTA_DeviceUnitRange ID=\"1\" VERSION=\"0\"><Min>100 </Min><Max>5000 </Max>"
                 "</TTA_DeviceUnitRange>",
                 range));
    LineMapping mapping;
    std::unique_ptr<CTraceTension> trace;
    on([&] { trace = std::make_unique<CTraceTension>(&mapping, &range); });
    publishLong(300, 5);  // not a calibration parameter
    // 60 ticks of 10 ms are longer than the waiting time of half a second, so a publication
    // started by parameter 300 would have shown up by now.
    threads_.advance(60);
    threads_.drain();
    EXPECT_TRUE(observer_->announcedOf(CTraceTension::kServiceCurve).empty());

    // Three changes, 3 ticks apart. The wait counts from the first and is not started again by the
    // others: 3 x 3 + 40 = 49 ticks have passed at the next check, and 2 more go past the 50.
    for (int32_t id : {428, 630, 376}) {
        publishLong(id, 1000);
        threads_.advance(3);
        threads_.drain();
    }
    EXPECT_TRUE(trace->isWaiting());
    threads_.advance(40);  // 490 ms after the first change
    threads_.drain();
    EXPECT_TRUE(observer_->announcedOf(CTraceTension::kServiceCurve).empty());
    threads_.advance(2);
    threads_.drain();
    EXPECT_FALSE(trace->isWaiting());
    // One announcement of each curve for three changes, and the mapping was brought up to date
    // once for both curves.
    EXPECT_EQ(observer_->announcedOf(CTraceTension::kServiceCurve), std::vector<std::string>{"628=vector"});
    EXPECT_EQ(observer_->announcedOf(CTraceTension::kFactoryCurve), std::vector<std::string>{"627=vector"});
    EXPECT_EQ(mapping.updates, 1);
    const std::vector<double> service = curve(CTraceTension::kServiceCurve);
    const std::vector<double> factory = curve(CTraceTension::kFactoryCurve);
    ASSERT_EQ(service.size(), 41u);
    ASSERT_EQ(factory.size(), 41u);
    // Limited to 100..5000; where the factory curve cannot convert it keeps the service sample.
    struct Sample {
        size_t index;
        double service, factory;
    };
    // The 41 samples run from tension 0 to 10 in steps of 0.25. Index 1 is 0.25, so 150 service
    // and 100 factory steps; index 33 is 8.25, so 4950 and 3300. Index 36 is 9.0, where 5400 is
    // limited to 5000 and the factory curve can still convert, to 3600. From index 37, tension
    // 9.25, it cannot.
    for (const Sample& s : {Sample{0, 100, 100}, Sample{1, 150, 100}, Sample{4, 600, 400}, Sample{33, 4950, 3300},
                            Sample{36, 5000, 3600}, Sample{37, 5000, 5000}, Sample{40, 5000, 5000}}) {
        EXPECT_EQ(service[s.index], s.service) << s.index;
        EXPECT_EQ(factory[s.index], s.factory) << s.index;
    }

    // A change while none waits starts the next publication; the trace's end stops it.
    publishLong(631, 2000);
    EXPECT_TRUE(trace->isWaiting());
    // Destroyed on its own thread while the publication is still pending. The count of 1 below is
    // the earlier publication, so the pending one was dropped.
    on([&] { trace.reset(); });
    threads_.advance(60);
    threads_.drain();
    EXPECT_EQ(observer_->announcedOf(CTraceTension::kServiceCurve).size(), 1u);
}

// ----------------------------------------------------------- dynamic models

TEST_F(TensionModels, TheFeedHistoryShiftsIntoTheNewStitchsCoordinates) {
    std::unique_ptr<CDynamicFFX> ffx;
    on([&] {
        ffx = std::make_unique<CDynamicFFX>();
        ffx->setFactor(1.0);
        // The arguments are the places of the last and the next stitch, seen from the current one,
        // and the feed still pending. shift() makes the next stitch the current one, 2 further on:
        // the last goes from -1 to -3, the former current one lies at -2, and the pending 2.5
        // becomes the next feed.
        ffx->setHistory(-1.0, 2.0, 2.5);
        ffx->shift();
    });
    EXPECT_DOUBLE_EQ(ffx->getOld(), -3.0);
    EXPECT_DOUBLE_EQ(ffx->getLast(), -2.0);
    EXPECT_DOUBLE_EQ(ffx->getNext(), 2.5);
    EXPECT_DOUBLE_EQ(ffx->getPending(), 0.0);
    ffx->setFactor(0.0);  // not configured: no feed contribution
    EXPECT_DOUBLE_EQ(ffx->getNext(), 0.0);
    on([&] { ffx.reset(); });
}

TEST_F(TensionModels, TheClutchCorrectionsKeepTheStitchesReallySewn) {
    // Receivers of the clutch's messages: built on the thread that takes them.
    std::unique_ptr<CDynamicNBCFFX> owned;
    std::unique_ptr<CDynamicNBCNPX> ownedNeedle;
    on([&] {
        owned = std::make_unique<CDynamicNBCFFX>();
        ownedNeedle = std::make_unique<CDynamicNBCNPX>();
    });
    CDynamicNBCFFX& feed = *owned;
    // The values 7 and 9 are arbitrary but distinct, so a write to any of the four arguments would
    // show in the comparison below.
    int32_t a = 0, n = 2000, l = 7, o = 9;
    feed.setEnable(true);
    EXPECT_FALSE(feed.adjust(a, n, l, o));  // declutch not enabled: nothing changes
    EXPECT_EQ(std::vector<int32_t>({a, n, l, o}), std::vector<int32_t>({0, 2000, 7, 9}));
    feed.onEnableDeclutch(true);
    feed.onSkipStitch(true);  // the next stitch is skipped: its feed adds up
    // The call collects the 2000 of this feed for later and leaves n as it is.
    feed.adjust(a, n, l, o);
    EXPECT_EQ(n, 2000);
    feed.onSkipStitch(false);
    // The next stitch is sewn again, so the collected feed is added to its own: 2000 + 1500 =
    // 3500. The collection is then empty, and the stitch before lies 3500 back, which is what the
    // model saves for the history.
    n = 1500;
    feed.adjust(a, n, l, o);
    EXPECT_EQ(n, 3500);
    EXPECT_EQ(feed.getSavedLast(), -3500);
    EXPECT_EQ(feed.getSavedOld(), -3500);
    EXPECT_EQ(feed.getAccumulated(), 0);

    CDynamicNBCNPX& needle = *ownedNeedle;
    needle.setEnable(true);
    needle.onEnableDeclutch(true);
    int32_t actual = 1000, next = 2000, last = 0, old = 0;
    needle.adjust(actual, next, last, old);  // a sewn stitch at 1000
    needle.onSkipStitch(true);
    actual = 2000, next = 3000;
    // No needle move belongs to a skipped stitch, so next is set to the actual 2000 instead of
    // 3000. last becomes 1000, the place of the stitch sewn in the call before, although 0 was
    // passed in.
    needle.adjust(actual, next, last, old);  // the next is skipped: the history holds its place
    EXPECT_EQ(std::vector<int32_t>({actual, next, last}), std::vector<int32_t>({2000, 2000, 1000}));
    // Both go on the thread that built them, and before the test ends, because the fixture knows
    // nothing of these local pointers.
    on([&] {
        owned.reset();
        ownedNeedle.reset();
    });
}

TEST_F(TensionModels, AnArrangementMatchesTheSignsOfTheNeedleMoves) {
    // last 1000, actual 2000, next 3000, old 500 um: last -1, next +1, old -1.
    struct Case {
        int32_t last, next, old;
        bool matches;
    };
    // A -2 in an entry accepts any sign, so the entry with three of them fits every stitch. The
    // second case fails on the last stitch alone, the third on the old one alone: one wrong sign
    // is enough, and the offset's share then remains 0.
    for (const Case& c : {Case{-1, 1, -2, true}, Case{1, 1, -2, false}, Case{-1, 1, 1, false}, Case{-2, -2, -2, true},
                          Case{-1, 1, -1, true}}) {
        CStitchArrangementConfig entry(c.last, c.next, c.old, 0.7);
        double use = 0.0;
        EXPECT_EQ(entry.matches(use, 1000, 2000, 3000, 500), c.matches) << c.last << c.next << c.old;
        EXPECT_DOUBLE_EQ(use, c.matches ? 0.7 : 0.0);
    }
}

TEST_F(TensionModels, ALineIsFlatOutsideItsTwoPoints) {
    CTwoPointLinearEquation line;
    line.set(100, 0.5, 600, 1.0);
    // Between the points the line rises by 0.5 over 500, so 350 gives 0.5 + 250 x 0.001 = 0.75. 50
    // and 900 lie outside and take the value of the nearer point.
    for (auto [x, y] : std::vector<std::pair<double, double>>{{50, 0.5}, {100, 0.5}, {350, 0.75}, {900, 1.0}})
        EXPECT_DOUBLE_EQ(line.evaluate(x), y) << x;
    CTwoPointLinearEquation step;
    // The two points form a step, for which no slope can be calculated. Below 100 the first value
    // holds, and at 100 itself already the second.
    step.set(100, 0.5, 100, 1.0);  // equal x: the slope stays 1
    EXPECT_DOUBLE_EQ(step.evaluate(99), 0.5);
    EXPECT_DOUBLE_EQ(step.evaluate(100), 1.0);

    CDynamicSpeedFactor factor;
    factor.set(0, 0.8, 1000, 1.0);
    std::vector<double> starts;
    for (double wp : {1.0, 1.005, 1.2}) {
        factor.setWorkingPointFactor(wp);
        // -1 lies before the first point, so evaluate gives the start value. A working-point
        // factor of 1.2 scales it to 0.8 x 1.2 = 0.96, while 1.005 is too close to 1 to have an
        // effect.
        starts.push_back(factor.evaluate(-1));
    }
    EXPECT_NEAR(starts[0], 0.8, 1e-12);
    EXPECT_NEAR(starts[1], 0.8, 1e-12);
    EXPECT_NEAR(starts[2], 0.96, 1e-12);
    CDynamicLMROffset lmr;
    lmr.set(-4.5, 0.02, 4.5, -0.02);
    // The difference between the offsets at both ends: 0.02 - (-0.02) = 0.04.
    EXPECT_NEAR(lmr.getRangeOffset(-4.5, 4.5), 0.04, 1e-12);
}

// --------------------------------------------------------- dynamic tension

const char* const kDynamic =
    "<CDynamicThreadTension ID=\"1\" VERSION=\"0\"><Enable>1 </Enable><MaxOffset>2.0 </MaxOffset>"
    "<MinOffset>-1 </MinOffset>"
    "<FFX v=\"CDynamicFFX\"><Factor>0 </Factor></FFX>"
    "<SpeedOffset v=\"CTwoPointLinearEquation\"><SpeedStart>0 </SpeedStart><TensionOffsetStart>0 "
    "</TensionOffsetStart><SpeedEnd>0 </SpeedEnd><TensionOffsetEnd>0 </TensionOffsetEnd></SpeedOffset>"
    "<SpeedFactor v=\"CTwoPointLinearEquation\"><SpeedStart>0 </SpeedStart><TensionFactorStart>1 "
    "</TensionFactorStart><SpeedEnd>0 </SpeedEnd><TensionFactorEnd>1 </TensionFactorEnd></SpeedFactor>"
    "<WorkingPoint v=\"CTwoPointLinearEquation\"><TensionStart>0 </TensionStart><TensionSpeedFactorStart>1 "
    "</TensionSpeedFactorStart><TensionEnd>0 </TensionEnd><TensionSpeedFactorEnd>1 </TensionSpeedFactorEnd>"
    "</WorkingPoint>"
    "<LMROffset v=\"CTwoPointLinearEquation\"><NeedlePositionLeft>0 </NeedlePositionLeft><TensionOffsetLeft>0 "
    "</TensionOffsetLeft><NeedlePositionRight>0 </NeedlePositionRight><TensionOffsetRight>0 "
    "</TensionOffsetRight></LMROffset>"
    "<NBCFFX v=\"CDynamicNBCFFX\"><Enable>0 </Enable></NBCFFX><NBCNPX v=\"CDynamicNBCNPX\"><Enable>0 </Enable></NBCNPX>"
    "<DynamicTensionTable>"
    "<Element v=\"DynamicTensionRow\"><StitchWidthDiff>1.5 </StitchWidthDiff><TensionOffset>2.7 </TensionOffset>"
    "</Element>"
    "<Element v=\"DynamicTensionRow\"><StitchWidthDiff>0.5 </StitchWidthDiff><TensionOffset>-3 </TensionOffset>"
    "</Element>"
    "<Element v=\"CStitchArrangementConfig\"><PositionLast>-2 </PositionLast><PositionNext>-2 </PositionNext>"
    "<UseOffset>1 </UseOffset></Element>"
    "</DynamicTensionTable>"
    "<StitchArrangement><Element v=\"CStitchArrangementConfig\"><PositionLast>-2 </PositionLast><PositionNext>-2 "
    "</PositionNext><PositionOld>-2 </PositionOld><UseOffset>1 </UseOffset></Element></StitchArrangement>"
    "</CDynamicThreadTension>";

TEST_F(TensionModels, TheOffsetOfAStitchComesFromTheNearestRowAndIsLimited) {
    testsupport::TraceCapture capture;
    on([&] {
        dynamic_ = std::make_unique<CDynamicThreadTension>(nullptr);
        ASSERT_TRUE(loadBare(kDynamic, *dynamic_));
        // Without a store there is nothing further to read, and the values loaded just before stay
        // in force, as the sizes below show.
        dynamic_->readConfiguration(nullptr);
    });
    // An element of another class in the table is skipped with the collection's Error record.
    EXPECT_TRUE(capture.contains("Failed to read a ComplexCollection-Item of DynamicTensionTable"));
    // The table text has three elements, but the arrangement entry among them is no row, so two
    // rows remain. Losing one element does not make the loading fail.
    EXPECT_EQ(dynamic_->getTableSize(), 2u);
    EXPECT_EQ(dynamic_->getArrangementCount(), 1u);
    struct Lookup {
        double key, value;
    };
    // The rows lie at 0.5 and 1.5. 1.0 is equally far from both and takes the upper one, 2.7,
    // while 0.9 is nearer to 0.5 and takes -3. There is no interpolation, and keys outside the
    // rows get the row at that end.
    for (const Lookup& c : {Lookup{1.0, 2.7}, Lookup{0.9, -3}, Lookup{-5, -3}, Lookup{7, 2.7}, Lookup{1.5, 2.7}})
        EXPECT_DOUBLE_EQ(dynamic_->lookupTensionOffset(c.key), c.value) << c.key;

    publish(CDynamicThreadTension::kUseDynamicTension, new CVariant(true));
    ASSERT_TRUE(dynamic_->isActive());
    // Last 1.0, actual 2.0, next 2.0, old 0.5: no move ahead, so the move behind, 1.0 mm.
    struct Stitch {
        double last, actual, next, old;
        float diff;
        double offset, applied;
    };
    // The second stitch has a move ahead, 1.5 - 1.0 = 0.5, and that one is used. The third has
    // none ahead and none behind, so the older stitch decides: 2.0 - 1.4 = 0.6, which is nearest
    // to the row at 0.5.
    for (const Stitch& s : {Stitch{1.0, 2.0, 2.0, 0.5, 1.0f, 2.7, 2.0}, Stitch{1.0, 1.0, 1.5, 0.5, 0.5f, -3, -1},
                            Stitch{2.0, 2.0, 2.0, 1.4, 0.6f, -3, -1}}) {
        on([&] {
            dynamic_->setHistory(s.last, s.actual, s.next, s.old, true);
            dynamic_->calculate();
            dynamic_->applyTension();
        });
        EXPECT_FLOAT_EQ(dynamic_->getPositionDiff(), s.diff);
        EXPECT_NEAR(dynamic_->getTensionOffset(), s.offset, 1e-6);
        // getTensionOffset gives the value as the table has it; the limits MinOffset -1 and
        // MaxOffset 2 take effect when it is applied, so 2.7 becomes 2 and -3 becomes -1.
        EXPECT_NEAR(dynamic_->getLastAppliedOffset(), s.applied, 1e-6);
    }
    // Without both neighbours the offset is 0.
    on([&] {
        dynamic_->setHistory(1.0, 2.0, 3.0, 0.0, false);
        dynamic_->calculate();
    });
    EXPECT_EQ(dynamic_->getTensionOffset(), 0.0);
    // Bits 2 and 5: no feed and no clutch corrections; bit 0: no needle differences.
    on([&] {
        dynamic_->getFFX().setFactor(1.0);
        // A feed of this size would show clearly in the difference if the flags did not keep it
        // out; what remains is the needle move of 1.5 - 1.0.
        dynamic_->getFFX().setHistory(-2.0, 3.0, 0.0);
        dynamic_->setDisableFlags(0x24);
        dynamic_->setHistory(1.0, 1.0, 1.5, 1.0, true);
        dynamic_->calculate();
    });
    EXPECT_FLOAT_EQ(dynamic_->getPositionDiff(), 0.5f);
    // 0x25 is 0x24 with bit 0 added, this time given through the parameter instead of the setter.
    // With the needle moves gone as well, no difference is left.
    publish(CDynamicThreadTension::kDisableStrategies, new CVariant(int32_t{0x25}));
    on([&] {
        dynamic_->setHistory(1.0, 1.0, 1.5, 1.0, true);
        dynamic_->calculate();
    });
    EXPECT_FLOAT_EQ(dynamic_->getPositionDiff(), 0.0f);
}

TEST_F(TensionModels, TheFeedAndClutchModelsFollowTheAxesMessages) {
    on([&] {
        dynamic_ = std::make_unique<CDynamicThreadTension>(nullptr);
        ASSERT_TRUE(loadBare(kDynamic, *dynamic_));
        dynamic_->readConfiguration(nullptr);
        // The loaded text has the feed factor 0 and the clutch correction off, so both are
        // switched on by hand before the messages arrive.
        dynamic_->getFFX().setFactor(1.0);
        dynamic_->getNBCFFX().setEnable(true);
    });
    auto fromAxes = [&](testsupport::FunctionRef send) {
        threads_.runOn(other_, send);
        threads_.drain();
    };
    // The feed of the next stitch waits for the feed window; the largest stroke widens the tension range.
    fromAxes([&] {
        peer_->workFeed.send(2.5f);
        peer_->feedRange.send(-5.0f, 5.0f, 3.0f);
    });
    // The message alone does not change the next feed; shift() would move the pending value there.
    EXPECT_DOUBLE_EQ(dynamic_->getFFX().getPending(), 2.5);
    EXPECT_DOUBLE_EQ(dynamic_->getFFX().getMaxStroke(), 3.0);

    // The clutch: corrections only once declutching is enabled; a skipped stitch's feed adds up.
    int32_t a = 0, n = 2000, l = 0, o = 0;
    EXPECT_FALSE(dynamic_->getNBCFFX().adjust(a, n, l, o));
    fromAxes([&] {
        peer_->declutch.send(true);
        // The feed correction follows the middle one of the three flags. The other two carry the
        // opposite value in both messages, so taking the wrong flag would change the sums below.
        peer_->skip.send(false, true, false);
    });
    // The return value is now true although n keeps its 2000: the call has collected it. The next
    // call, with the skipping over, gives 1500 + 2000 = 3500.
    EXPECT_TRUE(dynamic_->getNBCFFX().adjust(a, n, l, o));
    fromAxes([&] { peer_->skip.send(true, false, true); });
    n = 1500;
    dynamic_->getNBCFFX().adjust(a, n, l, o);
    EXPECT_EQ(n, 3500);
    EXPECT_EQ(dynamic_->getNBCFFX().getSavedLast(), -3500);

    // Without dynamic tension the feed model no longer listens.
    on([&] {
        // The new object is built before the assignment destroys the old one, so for a moment both
        // exist. No text is loaded into the new one, and so it stays off.
        dynamic_ = std::make_unique<CDynamicThreadTension>(nullptr);
        dynamic_->readConfiguration(nullptr);
    });
    fromAxes([&] { peer_->workFeed.send(1.0f); });
    EXPECT_DOUBLE_EQ(dynamic_->getFFX().getPending(), 0.0);
}

TEST_F(TensionModels, WithoutEnableARequestedTensionIsSetWithoutOffsetAndLeftToItsGroupToAnswer) {
    testsupport::TraceCapture capture;
    // The record checked below is written at Info level, so the threshold is lowered for this
    // test. The source is shared with other tests, which is why it is reset at the end.
    dynamicTrace.source().setThreshold(TCSI::TL_INFO);
    on([&] {
        dynamic_ = std::make_unique<CDynamicThreadTension>(nullptr);
        dynamic_->readConfiguration(nullptr);  // nothing stored: off
    });
    // Sent as a request, not as an announcement. The tension is taken over as the reference even
    // with the dynamic part off, and the offset stays 0.
    request(CDynamicThreadTension::kThreadTension, new CVariant(3.5f));
    EXPECT_FLOAT_EQ(dynamic_->getReferenceTension(), 3.5f);
    EXPECT_EQ(dynamic_->getLastAppliedOffset(), 0.0);
    EXPECT_TRUE(observer_->announcedOf(300).empty());  // the group TTA answers
    EXPECT_TRUE(capture.contains("Set Tension: 3.5 Offset: 0 Speed: 0"));
    dynamicTrace.source().resetThreshold();
}

// ----------------------------------------------------------------- messages

TEST_F(TensionModels, MessagesMadeByNameStartAtDefinedValues) {
    // The factory that does not pool hands out plain objects, so each one is deleted by hand here.
    // The cast also checks that the name led to the right class; a null result would end the test
    // before it is used.
    auto make = [](const char* name) { return MSGI::IMsgFactoryNotPooled::instance().create(name); };
    auto* level = dynamic_cast<TTAI::CMsgTTASetTension*>(make("CMsgTTASetTension"));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->getThreadTension(), 0);
    delete level;
    auto* strategy = dynamic_cast<TTAI::CMsgTTAStepperStrategy*>(make("CMsgTTAStepperStrategy"));
    ASSERT_NE(strategy, nullptr);
    EXPECT_EQ(strategy->getStrategy(), "");
    delete strategy;
    auto* state = dynamic_cast<TTAI::CMsgTTAStepperStateChanged*>(make("CMsgTTAStepperStateChanged"));
    ASSERT_NE(state, nullptr);
    // The position starts as unknown, which is something other than a position of 0.
    EXPECT_FALSE(state->getPositionSteps().has_value());
    EXPECT_EQ(state->getMinSteps(), 0);
    EXPECT_EQ(state->getTensionState(), 0);
    delete state;
}

TEST_F(TensionModels, TheStateMessageKeepsTheLastDelivered) {
    // The channel keeps its last message beyond the end of a test, so one left by an earlier test
    // has to go before the first check.
    TTAI::CMsgTTAStepperStateChanged::channel().resetForTest();
    EXPECT_TRUE(TTAI::CMsgTTAStepperStateChanged::getLastMessage().isNull());
    threads_.runOn(other_, [&] { peer_->state.send(std::nullopt, 0, 1600, -1); });
    threads_.drain();
    auto last = TTAI::CMsgTTAStepperStateChanged::getLastMessage();
    ASSERT_FALSE(last.isNull());
    EXPECT_FALSE(last->getPositionSteps().has_value());
    threads_.runOn(other_, [&] { peer_->state.send(720, 0, 1600, 10); });
    threads_.drain();
    last = TTAI::CMsgTTAStepperStateChanged::getLastMessage();
    EXPECT_EQ(last->getPositionSteps(), std::optional<int32_t>(720));
    EXPECT_EQ(last->getMaxSteps(), 1600);
    EXPECT_EQ(last->getTensionState(), 10);
    // The local reference is given up before the channel is reset, so that the message is not held
    // by this test when the channel lets go of it.
    last = MMU::CRcPtr<TTAI::CMsgTTAStepperStateChanged>();
    TTAI::CMsgTTAStepperStateChanged::channel().resetForTest();
}

// ------------------------------------------------------------- calibration

TEST(TensionRing, ARingOverwritesItsOldestAndTheFilterAverages) {
    // Room for three values, so the fourth push replaces the 1. Values come out oldest first, and
    // pop returns false once the ring is empty, which ends the loop.
    CRingBuffer<int32_t> ring(3);
    for (int32_t v : {1, 2, 3, 4}) ring.push(v);
    EXPECT_EQ(ring.getCount(), 3);
    int32_t v = 0;
    std::vector<int32_t> out;
    while (ring.pop(v)) out.push_back(v);
    EXPECT_EQ(out, (std::vector<int32_t>{2, 3, 4}));
    CAverageFilter filter(4);
    for (double x : {1.0, 2.0, 3.0}) filter.add(x);
    EXPECT_EQ(filter.getCount(), 3);
    // The average covers the values really added, (1 + 2 + 3) / 3, not the filter's length of 4.
    // Taking it also empties the filter for the next series.
    EXPECT_DOUBLE_EQ(filter.takeAverage(), 2.0);
    EXPECT_EQ(filter.getCount(), 0);
}

const char* const kCalibration =
    "<TensionCalibration ID=\"1\" VERSION=\"0\">"
    "<Regulation v=\"CRegulation\"><Timer></Timer><Kp>1 </Kp><StableCounter>2 </StableCounter>"
    "<StableTimeoutCounter>10 </StableTimeoutCounter><AverageFilterLength>2 </AverageFilterLength>"
    "<MaxInputValueDifference>0.5 </MaxInputValueDifference></Regulation>"
    "<CalibrationPoints v=\"CCalibrationPointCollection\"><Points>"
    "<Element v=\"CCalibrationPoint\"><Point>40 </Point><ParamSteps>SRC_TTA_LOWER_TENSION_STEPS</ParamSteps>"
    "<ParamGram>SRC_TTA_LOWER_TENSION_MEASURED</ParamGram><StepsAbsTollerance>4 </StepsAbsTollerance></Element>"
    "<Element v=\"CCalibrationPoint\"><Point>90 </Point><ParamSteps>NO_SUCH_PARAMETER</ParamSteps>"
    "<ParamGram>SRC_TTA_HIGHER_TENSION_MEASURED</ParamGram><StepsAbsTollerance>4 </StepsAbsTollerance></Element>"
    "</Points></CalibrationPoints></TensionCalibration>";

// The text for every object.
class Persistence : public testsupport::TextStore {
public:
    // An empty text counts as nothing stored and gives false without trying to read.
    bool loadObject(SERI::IComplexType& object) override { return !text.empty() && loadBare(text, object); }
    std::string text;
};

// Adds a calibration read from a text and the application that drives it. make() has to come
// first, since the other helpers use the regulation it builds. The tests then play the service
// tool with commands and responses, and the stepper and the sensor with reports and measured
// values.
class Calibration : public TensionModels {
public:
    void make(const std::string& text) {
        // The store ends with this function, so everything wanted from it has to be read inside
        // make().
        Persistence store;
        store.text = text;
        on([&] {
            calibration_ = std::make_unique<CConfiguration>(tta_);
            read_ = calibration_->readConfiguration(&store);
            // The application gets plain pointers to parts of the configuration and must therefore
            // be destroyed before it.
            app_ = std::make_unique<CTensionCalibrationApp>(calibration_->getRegulation(),
                                                            calibration_->getCalibrationPoints());
            app_->start();
        });
    }
    // The application goes first because the base class destroys the configuration it points into.
    void TearDown() override {
        on([&] { app_.reset(); });
        TensionModels::TearDown();
    }
    CRegulation& regulation() { return *calibration_->getRegulation(); }
    void command(int32_t c) {
        threads_.runOn(other_, [&] { peer_->command.send(c); });
        threads_.drain();
    }
    void response(uint32_t r) {
        threads_.runOn(other_, [&] { peer_->response.send(r); });
        threads_.drain();
    }
    // The report gives position 0 whatever was commanded. The regulation waits for an answer and
    // goes on with this one, so the tests need not follow the positions.
    void stepperAnswers() {
        threads_.runOn(other_, [&] { peer_->state.send(0, 0, 1600, -1); });
        threads_.drain();
    }
    // Hands the value straight to the regulation, past the parameter and the sub-mode that decide
    // in operation whether a measured tension is taken.
    void measured(double grams) {
        on([&] { regulation().onMeasuredValue(grams); });
    }
    std::vector<std::string> results() { return observer_->announcedOf(CRegulation::kResultValue); }
    // In the sub-mode with a run started and point 0 loaded.
    void running() {
        // 300 steps with the limits 0 and 1000: the position from which the first point starts.
        publish(427, new CVariant(int32_t{300}), new CVariant(int32_t{0}), new CVariant(int32_t{1000}));
        on([&] { app_->onSubMode(CTensionCalibrationApp::kSubMode); });
        command(0);
        ASSERT_EQ(regulation().getState(), CRegulation::burn_in);
        response(1);
        ASSERT_EQ(regulation().getState(), CRegulation::WaitTTAAnswer);
    }

    std::unique_ptr<CTensionCalibrationApp> app_;
    bool read_ = false;
};

TEST_F(Calibration, APointNamingAnUnknownParameterIsRefusedWhenRead) {
    testsupport::TraceCapture capture;
    make(kCalibration);
    // A refused point does not make the whole reading fail; the configuration is used with the one
    // point that is left.
    EXPECT_TRUE(read_);
    EXPECT_EQ(calibration_->getCalibrationPoints()->getSize(), 1);
    EXPECT_TRUE(capture.contains("NO_SUCH_PARAMETER"));
    CCalibrationPoint* point = calibration_->getCalibrationPoints()->getPoint(0);
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(calibration_->getCalibrationPoints()->getPoint(-1), nullptr);
    EXPECT_EQ(calibration_->getCalibrationPoints()->getPoint(1), nullptr);
    // A steps parameter never published gives 0 for value and limits.
    EXPECT_EQ(point->getCurrentSteps(), 0);
    EXPECT_EQ(point->getMaxSteps(), 0);
    EXPECT_TRUE(regulation().hasAverageFilter());
}

TEST_F(Calibration, WithoutPointsATestFailsAtOnce) {
    make(
        "<TensionCalibration ID=\"1\" VERSION=\"0\"><CalibrationPoints v=\"CCalibrationPointCollection\">"
        "<Points></Points></CalibrationPoints></TensionCalibration>");
    on([&] { app_->onSubMode(CTensionCalibrationApp::kSubMode); });
    // With no point to work on the run ends in the same call. The failure shows in three places:
    // response 4, the stepper sent back to 0, and the result value 3.
    command(0);
    EXPECT_EQ(regulation().getState(), CRegulation::ended);
    EXPECT_EQ(observer_->responses.values(), std::vector<int32_t>{4});
    EXPECT_EQ(observer_->moves.values(), std::vector<int32_t>{0});
    EXPECT_EQ(results().back(), "506=3.000000");
}

TEST_F(Calibration, TheSubModeSwitchesTheRegulationAndFeedsItTheMeasuredTension) {
    make(kCalibration);
    // Outside the sub-mode a measured tension is not taken.
    request(CTensionCalibrationApp::kMeasured, new CVariant(4.2f));
    EXPECT_FALSE(regulation().isEnabled());
    on([&] { app_->onSubMode(33); });  // leaving while outside does no harm
    EXPECT_EQ(regulation().getState(), CRegulation::inactive);
    running();
    EXPECT_EQ(observer_->moves.values(), (std::vector<int32_t>{300, 300}));  // burn-in, then point 0
    stepperAnswers();                                                        // collecting from now on
    request(CTensionCalibrationApp::kMeasured, new CVariant(4.2f));
    // The value travels as a float, and 4.2 has no exact form there, hence the tolerance.
    EXPECT_NEAR(regulation().getLastValue(), 4.2, 1e-4);
}

// The regulation's statechart starts when it is built: it announces the result 0 and enters
// "inactive" with a Warning. Entering the calibration enables it (the result 0 again) and starts
// nothing more; at its end it leaves "inactive", again with a Warning.
TEST_F(Calibration, TheStatechartStartsWhenTheRegulationIsBuilt) {
    testsupport::TraceCapture capture;
    make(kCalibration);
    EXPECT_EQ(capture.count("TTANG1/Warning/Default> entry inactive"), 1) << capture.text();
    EXPECT_EQ(results(), std::vector<std::string>{"506=0.000000"});
    on([&] { app_->onSubMode(CTensionCalibrationApp::kSubMode); });
    on([&] { app_->onSubMode(33); });
    on([&] { app_->onSubMode(CTensionCalibrationApp::kSubMode); });
    EXPECT_EQ(capture.count("entry inactive"), 1) << capture.text();
    EXPECT_EQ(capture.count("exit inactive"), 0) << capture.text();
    EXPECT_EQ(results(), (std::vector<std::string>{"506=0.000000", "506=0.000000", "506=0.000000"}));
    // Destroying the configuration takes the regulation with it, which is what leaves "inactive"
    // for the first time.
    on([&] {
        app_.reset();
        calibration_.reset();
    });
    EXPECT_EQ(capture.count("TTANG1/Warning/Default> exit inactive"), 1) << capture.text();
}

TEST_F(Calibration, ARunEndsWithItsFailureCode) {
    struct Case {
        const char* name;
        std::function<void(Calibration&)> fault;
        const char* text;
        const char* code;
    };
    const std::vector<Case> cases{
        {"user", [](Calibration& t) { t.response(4); }, "FAILED! User interrupt!", "506=2.000000"},
        {"control",
         [](Calibration& t) {
             // Ten values, each followed by 100 ticks. That pause is short against the 500 ticks
             // of silence in the sensor case, so the run ends by the control time-out and not by
             // the sensor's.
             for (int i = 0; i < 10; ++i) {
                 t.measured(40.0);
                 t.threads_.advance(100);
             }
         },
         "FAILED! Control timeout!", "506=3.000000"},
        {"sensor", [](Calibration& t) { t.threads_.advance(500); }, "FAILED! Communication timeout to sensor!",
         "506=4.000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TraceCapture capture;
        make(kCalibration);
        running();
        stepperAnswers();
        c.fault(*this);
        EXPECT_EQ(regulation().getState(), CRegulation::ended);
        EXPECT_TRUE(capture.contains(c.text));
        EXPECT_EQ(results().back(), c.code);
        // However the run failed, the peer gets response 4, the stepper goes back to 0 and nothing
        // is saved.
        EXPECT_EQ(observer_->responses.values().back(), 4);
        EXPECT_EQ(observer_->moves.values().back(), 0);
        EXPECT_EQ(observer_->saves.size(), 0u);
        // A failed run stays in "ended" until the sub-mode is left; only then is the regulation
        // back in "inactive".
        on([&] { app_->onSubMode(0); });
        EXPECT_EQ(regulation().getState(), CRegulation::inactive);
        on([&] { app_.reset(); });
        on([&] { calibration_.reset(); });
        // A fresh observer starts with empty lists, so the checks of the next round, above all the
        // count of saves, do not see this round's messages. It is exchanged on the thread where it
        // receives.
        threads_.runOn(other_, [&] { observer_ = std::make_unique<Observer>(); });
        threads_.drain();
    }
}

TEST_F(Calibration, ControlStepsSettleThePointAndTheRunPasses) {
    make(kCalibration);
    running();
    // Kp 1, target 40 g; the sensor reads a tenth of the position: the positions close in on 400.
    int guard = 0;
    // The guard ends the loop after 200 rounds if the point does not settle; the check of the
    // state behind the loop then reports it.
    while (regulation().getState() != CRegulation::ended && guard++ < 200) {
        stepperAnswers();
        // Two values a round, because the loaded average filter is 2 long. At the starting
        // position 300 they read 30 g, 10 g short of the target; at 400 they read exactly 40 g.
        measured(regulation().getPosition() / 10.0);
        measured(regulation().getPosition() / 10.0);
        threads_.advance(10);
    }
    EXPECT_EQ(regulation().getState(), CRegulation::ended);
    // Passing gives result 1 and response 3, and unlike a failed run it is saved, once. The
    // stepper goes back to 0 in both cases.
    EXPECT_EQ(results().back(), "506=1.000000");
    EXPECT_EQ(observer_->saves.size(), 1u);
    EXPECT_EQ(observer_->responses.values().back(), 3);
    EXPECT_EQ(observer_->moves.values().back(), 0);
    // The point's two parameters: position and the measured grams.
    bool stepsStored = false, gramsStored = false;
    for (const std::string& r : observer_->requests.values()) {
        // 427 takes the steps found and 673 the grams measured there. Only the ids are compared,
        // since the exact values depend on how the regulation closed in.
        stepsStored |= r.rfind("427=", 0) == 0;
        gramsStored |= r.rfind("673=", 0) == 0;
    }
    EXPECT_TRUE(stepsStored);
    EXPECT_TRUE(gramsStored);
    // The list of differences is bounded at 100 entries, however many rounds the run took.
    EXPECT_LE(regulation().getDifferenceListSize(), 100u);
}

}  // namespace

}  // namespace ttang1_tests
