// The length measurement on its thread "LMS", built by its manager over fake
// sensor points and a fake store: the counter's changes at the read window,
// the run from before the start to the stop delay, the window registration by
// the length control mode, the channel sensitivities and the calibration
// sub-mode.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ccvi/cmsgccvcheckconditionset.h"
#include "ccvi/cmsgccvconditionsetresult.h"
#include "ffyi/cmsgffycalibrate.h"
#include "ffyi/cmsgffymovetopositionsteps.h"
#include "ffyi/cmsgffyworkfeedstatechanged.h"
#include "ffyom2/cffyhandler.h"
#include "iopi/iopiregistration.h"
#include "iopmgr/ciopointmgr.h"
#include "lmsfum/cbuttonholecalibration.h"
#include "lmsfum/clengthmeasurementsystem.h"
#include "lmsfum/clengthmeasurementsystemmgr.h"
#include "lmsfum/clmsfumconfiguration.h"
#include "lmsfum/csensitivityadjust.h"
#include "lmsfum/lmsfumtrace.h"
#include "lmsi/cmsglmsactivate.h"
#include "lmsi/cmsglmsvaluechanged.h"
#include "lmsi/ilengthmeasurementsystemmgr.h"
#include "msb/cmsgbusmgr.h"
#include "msbi/cmsgbusclient.h"
#include "msbi/cmsgsrccommand.h"
#include "msbi/cmsgsrcresponse.h"
#include "msbi/imsgbus.h"
#include "msbi/imsgbusmgr.h"
#include "msgi/cmsgtimer.h"
#include "msgi/imsgchannel.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pdu/pduregistration.h"
#include "plai/ipersistencemgr.h"
#include "plai/ireceivedatacb.h"
#include "seri/istreamer.h"
#include "support/authoreddrive.h"
#include "support/emulatedmachine.h"
#include "support/fakeiopoints.h"
#include "support/msgbus.h"
#include "support/poolcheck.h"
#include "support/textstore.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "symi/cconfirmationtoken.h"
#include "symi/erunmodes.h"
#include "symi/imanagercb.h"
#include "symi/isystemmgr.h"
#include "ums/ccurrentobserver.h"
#include "ums/cdrive.h"
#include "ums/cwindowencodermanager.h"
#include "umsi/cmsgumsdrivestate.h"
#include "umsi/cmsgumsimmediatelybeforestart.h"
#include "umsi/cmsgumspositionwindowreached.h"
#include "ver/cversioninfo.h"

namespace lmsfum_tests {

using namespace LMSFum;

// The stored objects by class name; a store answers storeResult.
class LmsStore : public testsupport::TextStore {
public:
    using testsupport::TextStore::storeObject;
    // The class name is logged even when the store is set to fail, and the callback is answered
    // inside the call, so the storing code has its result before storeObject returns.
    void storeObject(SERI::IComplexType* object, PLAI::IReceiveDataCB* callback) override {
        stored.add(object->getClassName());
        callback->onResult(storeResult ? PLAI::eResultSuccess : PLAI::eResultFailure);
    }

    // Atomic because the test thread sets it while the code under test reads it on its own thread;
    // a test that wants a failing store sets it before the run starts.
    std::atomic<bool> storeResult{true};
    msgitest::Log<std::string> stored;
};

class LmsSystem : public SYMI::ISystemMGR {
public:
    // The object publishes itself as the system manager for as long as it lives. As a fixture
    // member declared before the manager, it is destroyed after it.
    LmsSystem() { publish(this); }
    ~LmsSystem() override { withdraw(this); }
    void registerSubSystem(THMI::IThreadOwner*) override {}
    // Only counted, so a test can tell that nothing has asked for relations before the manager is
    // started.
    void resolveRelation(THMI::IThreadOwner*) override { ++relations; }
    void receiveEvChangeRunMode(int32_t, int32_t, SYMI::IChangeRunModeCB*) override {}
    void receiveEvChangeRunMode(int32_t, SYMI::IChangeRunModeCB*) override {}
    void registerModeMaster(SYMI::IChangeRunModeCB*) override {}
    void requestTermination() override {}
    void requestTerminationFallback(int32_t) override {}
    bool isSubSystemRegistered(const std::string&) override { return false; }
    const VER::CVersionInfo& getVersionInfo() const override { return version_; }
    std::atomic<int> relations{0};

private:
    VER::CVersionInfo version_{"test", 1, 0, 0, 0};
};

// Counts the answers that arrive through confirmation tokens. Tokens are confirmed on other
// threads, hence the atomics, and the object must outlive each token that points to it.
class LmsOutcome : public SYMI::IManagerCB {
public:
    void confirmDone() override { ++done; }
    void confirmFailed() override { ++failed; }
    std::atomic<int> done{0};
    std::atomic<int> failed{0};
};

// The stored settings and the calibrated sensitivities, as the store gives them.
struct LmsSettings {
    // The two channels have different defaults, so a swap of A and B shows up in the tests that
    // expect 120 on A and 130 on B.
    int32_t sensitivityA = 120;
    int32_t sensitivityB = 130;
    // With 0 the last report of a run still goes through the timer and arrives one tick after the
    // stop, not inside the stop handler.
    int32_t stopDelayMs = 0;
    int32_t offset = 0;
    int32_t correction = 0;
    bool filter = false;
};

// Builds the stored parameter group. 264 is written as 1 for all settings, while 268 carries the
// sensitivity of channel A and 269 that of channel B; a passed calibration publishes its results
// under the same three ids.
std::string lmsGroupText(const LmsSettings& s) {
    // Each number is followed by a blank before its closing tag, in this text and in the
    // configuration text below.
    auto parameter = [](int id, int value) {
        return "<Element v=\"Parameter\"><ID>" + std::to_string(id) + " </ID><Def>" + std::to_string(value) +
               " </Def></Element>";
    };
    return "<root><SRC_CALIBRATION_LMS ID=\"1\" VERSION=\"0\"><ParameterSet ID=\"0\" VERSION=\"0\"><Content>" +
           parameter(264, 1) + parameter(268, s.sensitivityA) + parameter(269, s.sensitivityB) +
           "</Content></ParameterSet></SRC_CALIBRATION_LMS></root>";
}

// Only the filter, the correction, the offset and the stop delay follow the settings; the rest is
// fixed. The adjust delay of 100 and the stepper period of 1500000 equal the defaults that the
// configuration has without a stored copy.
std::string lmsConfigurationText(const LmsSettings& s) {
    auto element = [](const char* name, int32_t value) {
        return std::string("<") + name + ">" + std::to_string(value) + " </" + name + ">";
    };
    return std::string("<root><LMSFum_CLMSFumConfiguration ID=\"1\" VERSION=\"0\">") +
           element("SignalAdjustDelay", 100) + element("FilterCircuitEnable", s.filter ? 1 : 0) +
           element("CalibrateStepperSinglePeriod", 1500000) + element("CalibrateStepperMoveRepeater", 8) +
           element("CalibratePreDetectMinCount", 1) + element("CalibrateFineDetectMinCount", 10) +
           element("CalibrationCorrection", s.correction) + element("Offset9mmCorrection", s.offset) +
           element("StopDelayMs", s.stopDelayMs) + "</LMSFum_CLMSFumConfiguration></root>";
}

// The sewing controller's side and the main drive: sends, and logs what it gets.
class MeasPeer : public LMSI::CMsgLMSValueChanged::CMsgLMSValueChangedReceiver,
                 public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    // 372 is the parameter in which the measurement publishes whether it is required. The length
    // control mode goes the other way, as parameter 82 through the parameter sender.
    MeasPeer() { PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver::subscribe(372); }
    void onMsgLMSValueChanged(const LMSI::CMsgLMSValueChanged& m) override { deltas.add(m.getDelta()); }
    void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& m) override {
        required.add(m.getParameter()->getValue(PARI::CParameter::TEMP, true)->asBool());
    }

    msgitest::Log<int32_t> deltas;
    msgitest::Log<bool> required;
    UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedSender window;
    UMSI::CMsgUMSDriveState::CMsgUMSDriveStateSender drive;
    UMSI::CMsgUMSImmediatelyBeforeStart::CMsgUMSImmediatelyBeforeStartSender beforeStart;
    LMSI::CMsgLMSActivate::CMsgLMSActivateSender activate;
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender parameter;
};

class LengthMeasurement : public testing::Test {
protected:
    void SetUp() override {
        // The pool check leaves the parameter pools out: the last parameter sent under an id can
        // still be fetched later, as groupValue does, so parameters stay alive beyond a single
        // test step.
        testsupport::FrameworkHarness::setPoolCheck(&testsupport::poolsOtherThanParameters);
        MSGI::IMsgChannel::startDelivery();
        MSGI::CMsgTimer::initTimers();
        // The point manager is handed over to the singleton and goes with deleteInstance in
        // TearDown. points_ is kept only to register and unregister points and must not be deleted
        // here.
        points_ = new IOPMgr::CIOPointMGR();
        // The names must match those the code under test looks up, and the points must be there
        // before start: a point missing at that time is traced and skipped. The fakes are fixture
        // members, so they outlive the registration.
        points_->registerIOPoint("diLmsAbCounter", &counter);
        points_->registerIOPoint("aoLmsChannelA", &channelA);
        points_->registerIOPoint("aoLmsChannelB", &channelB);
        points_->registerIOPoint("doLmsFilter", &filter);
        IOPI::IIOPointMGR::setInstance(points_);
        PLAI::IPersistenceMGR::setInstance(&store);
        lms = threads.thread("LMS", 5);
        other = threads.thread("Other", 25);
        // The peer is created, used and destroyed on the thread "Other", apart from the
        // measurement's thread, so its messages cross threads as they would between subsystems.
        threads.runOn(other, [this] { peer = std::make_unique<MeasPeer>(); });
    }
    void TearDown() override {
        // There may be no manager: some tests never start one, and the sensitivity test has
        // already dropped its own.
        if (manager) {
            threads.runOn(lms, [this] {
                // The mode change comes before the termination so that a calibration still in
                // progress is ended first. The drain then lets the messages of that ending be
                // delivered while the manager exists.
                manager->doPrepareModeChangeAndConfirm(token());
                manager->doTerminate();
            });
            threads.drain();
            dropManager();
        }
        threads.runOn(other, [this] { peer.reset(); });
        threads.drain();
        // The store and the points go last, after the manager and the peer that could still reach
        // them.
        PLAI::IPersistenceMGR::clearInstance();
        IOPI::IIOPointMGR::deleteInstance();
    }
    // All tokens made here share one outcome, so its counts add up over the whole test. That is
    // why the helpers check that failed is still 0 instead of waiting for a certain number of
    // confirmations.
    SYMI::CConfirmationTokenPtr token() { return SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&outcome)); }
    // The manager through creation, relations, configuration and initialisation.
    CLengthMeasurementSystemMGR& start(const LmsSettings& settings = {}) {
        // Both texts are overwritten at each start. A test with its own texts, such as the
        // authored ones, has to call startStored instead.
        store.texts["SRC_CALIBRATION_LMS"] = lmsGroupText(settings);
        store.texts["LMSFum_CLMSFumConfiguration"] = lmsConfigurationText(settings);
        return startStored();
    }
    // The same with what the store holds.
    CLengthMeasurementSystemMGR& startStored() {
        // An earlier manager must have gone through dropManager before this line; otherwise the
        // assignment would destroy it here, on the test's thread instead of its own.
        manager = std::make_unique<CLengthMeasurementSystemMGR>();
        manager->setThread(lms);
        // The four steps run in this order on the manager's own thread: the parts are created,
        // then related, then configured, and only then initialised with the configuration they
        // have read.
        threads.runOn(lms, [this] {
            manager->doCreateSubSystem();
            EXPECT_TRUE(manager->doResolveRelations());
            EXPECT_TRUE(manager->doReadConfiguration());
            manager->doInitialize(token());
        });
        threads.drain();
        // Checked after the drain, because a token may be confirmed by a message handled after
        // doInitialize has returned.
        EXPECT_EQ(outcome.failed, 0);
        return *manager;
    }
    // The manager leaves its thread (given by hand) before it goes.
    void dropManager() {
        manager->setThread(nullptr);
        threads.runOn(lms, [this] { manager.reset(); });
    }
    // Valid only between start and dropManager. Tests read its state from their own thread, which
    // works because the helpers drain the message queues before they return.
    CLengthMeasurementSystem& measurement() { return *manager->getMeasurement(); }
    // The inner lambda holds fn by reference, which is fine because the call is over before onPeer
    // returns. After the drain the effects of what the peer sent can be checked at once.
    void onPeer(const std::function<void(MeasPeer&)>& fn) {
        threads.runOn(other, [&] { fn(*peer); });
        threads.drain();
    }
    void onLms(testsupport::FunctionRef fn) {
        threads.runOn(lms, fn);
        threads.drain();
    }
    void driveStarts() {
        onPeer([](MeasPeer& p) { p.beforeStart.send(); });
    }
    void driveStops() {
        // 0 is the drive state that the measurement takes as the stop: it goes from Measuring to
        // WaitEnd.
        onPeer([](MeasPeer& p) { p.drive.send(0); });
    }
    void readWindow() {
        // Receivers are registered under the window's name, so this reaches the measurement only
        // while it has joined the window; otherwise the message has no effect on it.
        onPeer([](MeasPeer& p) { p.window.send(CLengthMeasurementSystem::kWindowName, true, 1, 0); });
    }
    // A null value stands for a mode that is not set and makes the measurement leave the read
    // window; a number such as 1 makes it join. The new parameter is handed the variant, so
    // callers pass a fresh one each time.
    void lengthControlMode(PARI::CVariant* value) {
        onPeer([&](MeasPeer& p) {
            p.parameter.send(MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(82, value)));
        });
    }

    // Declared first and so destroyed last: the thread pointers below belong to it, and the other
    // members may still need the threads while they go.
    msgitest::Threads threads;
    OMThread* lms = nullptr;
    OMThread* other = nullptr;
    LmsSystem system;
    LmsStore store;
    LmsOutcome outcome;
    // 65535 is the highest count, so the counter has 65536 values, and half of that, 32768, is
    // where the direction of a step becomes ambiguous.
    testsupport::FakeCounter counter{65535};
    testsupport::FakeAnalogOutput channelA{255};
    testsupport::FakeAnalogOutput channelB{255};
    testsupport::FakeDigitalOutput filter{1, 7};
    IOPMgr::CIOPointMGR* points_ = nullptr;
    std::unique_ptr<MeasPeer> peer;
    std::unique_ptr<CLengthMeasurementSystemMGR> manager;
};

TEST_F(LengthMeasurement, ACounterStepIsTakenTheShortWayRoundItsRange) {
    start();
    EXPECT_EQ(measurement().getCounterRange(), 65536);
    EXPECT_EQ(measurement().getHalfCounterRange(), 32768);
    struct Case {
        uint32_t from;
        uint32_t to;
        int32_t delta;
    };
    // A step of more than half the range is read as the shorter way. From 65530 to 4 the plain
    // difference is -65526, and adding 65536 gives 10; from 4 to 65530 it is 65526 - 65536 = -10.
    // Exactly half counts as positive both ways, so 32768 to 0 gives 32768, while -32767 is left
    // as it is.
    for (const Case& c : {Case{65530, 4, 10}, Case{4, 65530, -10}, Case{0, 32768, 32768}, Case{32768, 0, 32768},
                          Case{100, 100, 0}, Case{100, 32867, 32767}, Case{32867, 100, -32767}}) {
        // Starts at 1, which no case expects, so a read that did not happen cannot pass, not even
        // in the case without movement.
        int32_t delta = 1;
        onLms([&] {
            // The first read only moves the reference to the start value; its result depends on
            // the case before and is dropped. Both reads run in one call on the measurement's
            // thread, so nothing can read in between.
            counter.value = c.from;
            (void)measurement().readCounterDelta();
            counter.value = c.to;
            delta = measurement().readCounterDelta();
        });
        EXPECT_EQ(delta, c.delta) << c.from << " -> " << c.to;
    }
}

TEST_F(LengthMeasurement, ARunReportsEachReadAndTheRestAfterTheStopDelay) {
    start({.stopDelayMs = 50});
    // Without a length control mode the measurement does not join the read window, and the reads
    // below would report nothing.
    lengthControlMode(new PARI::CVariant(int32_t{1}));
    // The change counted at standstill is traced at info level, so the threshold is lowered for
    // this test. The trace source is shared by all tests, hence the reset to warning at the end.
    LMSFum::trace.source().setThreshold(TCSI::TL_INFO);
    testsupport::TraceCapture trace;
    // Counts while the machine stands are only traced at the next start.
    counter.turn(5);
    // The start takes a new reference after tracing the 5 counts. The first window therefore
    // reports 8 and not 13.
    driveStarts();
    EXPECT_EQ(measurement().getState(), CLengthMeasurementSystem::Measuring);
    EXPECT_TRUE(trace.contains("ValueChange since last Stop 5"));
    counter.turn(8);
    readWindow();
    readWindow();  // no movement: reported as 0
    // Each read reports the change since the read before it, with its sign, so the three reports
    // are 8, 0 and -3 and not running totals.
    counter.turn(-3);
    readWindow();
    EXPECT_EQ(peer->deltas.values(), (std::vector<int32_t>{8, 0, -3}));
    // Stopped: the rest comes once the delay is over.
    counter.turn(2);
    // The stop itself sends nothing. The measurement waits in WaitEnd so that counts arriving
    // during the delay still belong to this run.
    driveStops();
    EXPECT_EQ(measurement().getState(), CLengthMeasurementSystem::WaitEnd);
    // The 50 ms run out between the fourth and the sixth tick: still three reports after 4, the
    // fourth one with the remaining 2 counts after 6.
    threads.advance(4);
    EXPECT_EQ(peer->deltas.size(), 3u);
    threads.advance(2);
    threads.drain();
    EXPECT_EQ(measurement().getState(), CLengthMeasurementSystem::Idle);
    EXPECT_EQ(peer->deltas.values(), (std::vector<int32_t>{8, 0, -3, 2}));
    // Standing: windows and stops change nothing.
    counter.turn(4);
    readWindow();
    driveStops();
    // The 4 counts turned at standstill stay unreported. They would only be traced at the next
    // start, as the 5 counts were above.
    EXPECT_EQ(peer->deltas.size(), 4u);
    LMSFum::trace.source().setThreshold(TCSI::TL_WARNING);
}

TEST_F(LengthMeasurement, AStartDuringTheStopDelayGoesOnMeasuringWithoutAReport) {
    start({.stopDelayMs = 50});
    lengthControlMode(new PARI::CVariant(int32_t{1}));
    driveStarts();
    counter.turn(7);
    driveStops();
    // This start meets the measurement in WaitEnd and takes it back to Measuring without a new
    // reference. The 7 counts turned before the stop are kept and come with the next window.
    driveStarts();
    EXPECT_EQ(measurement().getState(), CLengthMeasurementSystem::Measuring);
    threads.advance(20);  // the stopped timer does not end the run
    EXPECT_EQ(measurement().getState(), CLengthMeasurementSystem::Measuring);
    EXPECT_TRUE(peer->deltas.values().empty());
    readWindow();
    EXPECT_EQ(peer->deltas.values(), std::vector<int32_t>{7});
}

// No length control mode is set here, so the run never joins the read window; the report at the
// end of a run does not depend on it.
TEST_F(LengthMeasurement, WithoutStopDelayTheLastReportFollowsTheStopAtTheNextTick) {
    start();
    driveStarts();
    counter.turn(3);
    driveStops();
    // Even with a delay of 0 the end of the run goes through the timer, so nothing is reported
    // until the clock moves on.
    EXPECT_TRUE(peer->deltas.values().empty());
    threads.advance(1);
    threads.drain();
    EXPECT_EQ(peer->deltas.values(), std::vector<int32_t>{3});
    EXPECT_EQ(measurement().getState(), CLengthMeasurementSystem::Idle);
}

TEST_F(LengthMeasurement, TheReadWindowIsJoinedWhileALengthControlModeIsSet) {
    start();
    LMSFum::trace.source().setThreshold(TCSI::TL_INFO);
    testsupport::TraceCapture trace;
    // Counts the receivers registered under the window's name, which shows joining and leaving
    // from outside the measurement.
    const auto receivers = [] {
        return UMSI::CMsgUMSPositionWindowReached::getReceiverCount(CLengthMeasurementSystem::kWindowName);
    };
    EXPECT_EQ(receivers(), 0u);
    lengthControlMode(new PARI::CVariant(int32_t{2}));
    // A change from one mode to another, here 2 to 3, must not register a second time: two
    // receivers would report each window twice. Receiver count and trace count both stay at 1.
    lengthControlMode(new PARI::CVariant(int32_t{3}));
    EXPECT_EQ(receivers(), 1u);
    EXPECT_EQ(trace.count("registerWindow made because SEW_LENGTH_CONTROL_MODE is set."), 1);
    lengthControlMode(nullptr);
    // Clearing a mode that is already cleared does nothing either; the trace for leaving appears
    // once for the two messages.
    lengthControlMode(nullptr);
    EXPECT_EQ(receivers(), 0u);
    EXPECT_FALSE(measurement().isWindowRegistered());
    EXPECT_EQ(trace.count("registerWindow made because SEW_LENGTH_CONTROL_MODE is NULL."), 1);
    // Without the window only the end of a run reports.
    driveStarts();
    counter.turn(9);
    // The measurement is in a run with 9 counts pending, so the missing report can only come from
    // the window no longer being joined.
    readWindow();
    EXPECT_TRUE(peer->deltas.values().empty());
    LMSFum::trace.source().setThreshold(TCSI::TL_WARNING);
}

TEST_F(LengthMeasurement, InactiveTheCalibratedSensitivitiesAreCorrectedWithinTheOutputRange) {
    // The limits are lowered before start, because the corrected values are written and checked
    // against them during initialisation.
    channelA.max = 220;
    channelB.max = 220;
    struct Case {
        LmsSettings settings;
        uint32_t a;
        uint32_t b;
        const char* error;
    };
    // First case: A is 200 + 50 = 250, above the limit, so 220 is written, and B is 100 + 50 =
    // 150. Second case: A is 100 - 30 = 70, and B is 10 - 30 = -20, so 0 is written. The number in
    // the trace is the limit plus the offset: 220 + 50 = 270 and 0 - 30 = -30.
    const Case cases[] = {
        {{.sensitivityA = 200, .sensitivityB = 100, .offset = 50}, 220, 150, " sensitivitySignalA Range exceeded(270)"},
        {{.sensitivityA = 100, .sensitivityB = 10, .offset = -30}, 70, 0, " sensitivitySignalB Range exceeded(-30)"},
    };
    for (const Case& c : cases) {
        // The capture has to exist before start, where the range error is traced, and it is new
        // for each case so that a text of the first cannot satisfy the second.
        testsupport::TraceCapture trace;
        start(c.settings);
        EXPECT_EQ(channelA.value, c.a);
        EXPECT_EQ(channelB.value, c.b);
        EXPECT_TRUE(trace.contains(c.error)) << c.error;
        EXPECT_EQ(filter.value, 0u);
        // Active: the calibrated values unchanged.
        onPeer([](MeasPeer& p) { p.activate.send(true); });
        // The offset applies only while the measurement is inactive. Activated, the first case
        // writes 200 and 100, both within the limit of 220.
        EXPECT_EQ(channelA.value, static_cast<uint32_t>(c.settings.sensitivityA));
        EXPECT_EQ(channelB.value, static_cast<uint32_t>(c.settings.sensitivityB));
        // Each case needs a manager that reads its own settings, so the old one is terminated and
        // destroyed on its thread before start builds the next.
        onLms([this] { manager->doTerminate(); });
        dropManager();
    }
}

TEST_F(LengthMeasurement, AMissingSensitivityOutputIsReportedOnceAndSkipped) {
    // Must come before start, since the outputs are looked up while the manager is set up.
    ASSERT_TRUE(points_->unregisterIOPoint("aoLmsChannelB"));
    testsupport::TraceCapture trace;
    CLengthMeasurementSystemMGR& m = start();
    EXPECT_EQ(trace.count("no IO point aoLmsChannelB"), 1);
    EXPECT_EQ(channelA.value, 120u);
    // The maximum is still known because it can be taken from channel A, the output that is left.
    EXPECT_EQ(m.getSensitivityAdjust()->getMaxSensitivity(), 255);
    // Preset to true, so the false below must come from the call, which reports that there is no
    // output to write to.
    bool setB = true;
    onLms([&] { setB = m.getSensitivityAdjust()->setSensitivityB(50); });
    EXPECT_FALSE(setB);
    // The activation writes both channels again. It still goes through with one output missing and
    // publishes its state.
    onPeer([](MeasPeer& p) { p.activate.send(true); });
    EXPECT_EQ(peer->required.values(), (std::vector<bool>{false, true}));
}

TEST_F(LengthMeasurement, EveryActivationRepublishesWhetherTheMeasurementIsRequired) {
    start();
    // The start itself publishes one false, so a peer that never sees an activation still has a
    // defined value.
    EXPECT_EQ(peer->required.values(), std::vector<bool>{false});
    onPeer([](MeasPeer& p) { p.activate.send(true); });
    // Repeated on purpose: a second activation without a change is published again, giving true
    // twice in the list below.
    onPeer([](MeasPeer& p) { p.activate.send(true); });
    onPeer([](MeasPeer& p) { p.activate.send(false); });
    EXPECT_EQ(peer->required.values(), (std::vector<bool>{false, true, true, false}));
    // With an offset of 0 the active and the inactive values are the same, so the channels stay at
    // the stored 120 and 130 through all the switching.
    EXPECT_EQ(channelA.value, 120u);
    EXPECT_EQ(channelB.value, 130u);
}

TEST_F(LengthMeasurement, TheConfigurationKeepsItsDefaultsWithoutAStoredCopy) {
    // No start was called, so the store holds no text for this class. readConfiguration still
    // returns true: a missing copy is not an error, and the values set at construction stay in
    // force.
    onLms([] {
        CLMSFumConfiguration configuration;
        EXPECT_TRUE(configuration.readConfiguration());
        EXPECT_EQ(configuration.getStopDelayMs(), 0);
        EXPECT_EQ(configuration.getOffset9mmCorrection(), 0);
        EXPECT_EQ(configuration.getCalibrationCorrection(), 0);
        EXPECT_FALSE(configuration.isFilterCircuitEnable());
        EXPECT_EQ(configuration.getSignalAdjustDelay(), 100);
        EXPECT_EQ(configuration.getCalibrateStepperSinglePeriod(), 1500000);
    });
}

TEST_F(LengthMeasurement, TheAuthoredSettingsLetTheEmulatedSensorCount) {
    store.texts["SRC_CALIBRATION_LMS"] = testsupport::authoredText("SRC_CALIBRATION_LMS1.xml");
    store.texts["LMSFum_CLMSFumConfiguration"] = testsupport::authoredText("LMSFum_CLMSFumConfiguration1.xml");
    CLengthMeasurementSystemMGR& m = startStored();
    EXPECT_EQ(m.getConfiguration()->getStopDelayMs(), 300);
    EXPECT_EQ(m.getConfiguration()->getOffset9mmCorrection(), 0);
    onLms([&] { EXPECT_TRUE(m.getConfiguration()->isCalibrationDone()); });
    // The emulated sensor counts from 80 on, on both channels.
    EXPECT_GE(channelA.value, 80u);
    EXPECT_GE(channelB.value, 80u);
    // The calibration asks for its conditions by this name. If the set were missing from the
    // authored file, the request would have nothing to refer to.
    EXPECT_NE(testsupport::authoredText("CCV_ConditionSets1.xml").find("<Key>LMS_ButtonHoleCalibration</Key>"),
              std::string::npos);
}

TEST_F(LengthMeasurement, TheCalibrationExistsOnlyInItsSubMode) {
    // The manager is reachable through its interface only once it has been built, which start does
    // below.
    EXPECT_EQ(LMSI::ILengthMeasurementSystemMGR::getInstance(), nullptr);
    EXPECT_EQ(system.relations, 0);
    CLengthMeasurementSystemMGR& m = start();
    EXPECT_STREQ(m.getName(), "LMS");
    EXPECT_EQ(m.getDefaultPriority(), 5u);
    // The service mode alone is not enough: 47 is not the sub-mode of the buttonhole calibration,
    // so no calibration object is created.
    onLms([&] { m.doEnterRunMode(SYMI::RM_SERVICE, 47, token()); });
    EXPECT_EQ(m.getCalibration(), nullptr);
    // A mode change without a calibration confirms at once.
    LmsOutcome change;
    // A separate outcome keeps this confirmation apart from those of the start, so exactly one can
    // be expected. It is local, which works because onLms drains before returning and the token
    // has been confirmed by then.
    onLms([&] { m.doPrepareModeChangeAndConfirm(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&change))); });
    EXPECT_EQ(change.done, 1);
}

// The fabric feed Y: answers every calibration and move with its state. The
// sensor counts 30 per move, in the direction of the move, while both channels
// are at least as sensitive as their thresholds.
class CalFeed : public FFYI::CMsgFFYMoveToPositionSteps::CMsgFFYMoveToPositionStepsReceiver,
                public FFYI::CMsgFFYCalibrate::CMsgFFYCalibrateReceiver,
                public FFYI::CMsgFFYWorkFeedStateChanged::CMsgFFYWorkFeedStateChangedSender {
public:
    CalFeed(testsupport::FakeCounter& counter, testsupport::FakeAnalogOutput& a, testsupport::FakeAnalogOutput& b)
        : counter_(counter), a_(a), b_(b) {
        // The mapping must be filled before the first publish. It spans 801 steps, half of which
        // is 400 in whole numbers; the calibration works with that value and moves between -400
        // and 400.
        mapping_.minSteps = -400;
        mapping_.maxSteps = 401;
        mapping_.minMm = -5.0f;
        mapping_.maxMm = 5.0f;
        publish();
    }
    void onMsgFFYMoveToPositionSteps(const FFYI::CMsgFFYMoveToPositionSteps& m) override {
        moves.add(m.getPositionSteps());
        // With answering off the move is logged but neither carried out nor reported, so the
        // calibration keeps waiting until its own time limit ends the run.
        if (!answering) return;
        // Compares the target with the old position, so position_ may only be updated afterwards.
        // From -400 to 400 with A at 47 and B at 52 the counter turns by 30. With A at 45 it stays
        // still, but the move is reported all the same, so the calibration sees a completed move
        // without a signal.
        if (a_.value >= thresholdA && b_.value >= thresholdB)
            counter_.turn(m.getPositionSteps() > position_ ? 30 : m.getPositionSteps() < position_ ? -30 : 0);
        position_ = m.getPositionSteps();
        publish();
    }
    void onMsgFFYCalibrate(const FFYI::CMsgFFYCalibrate&) override {
        ++calibrations;
        // A feed calibration sets the position to 0 without turning the counter, so it cannot be
        // mistaken for a sensor signal. It is answered even when answering is off; only moves stay
        // open then.
        position_ = 0;
        publish();
    }
    void publish() { send(position_, position_ / 20.0, mapping_); }

    // The two thresholds differ, so a search that mixed up the channels would end with the wrong
    // values. They are atomic because tests change them from their own thread while the feed reads
    // them on its thread.
    std::atomic<uint32_t> thresholdA{47};
    std::atomic<uint32_t> thresholdB{52};
    std::atomic<bool> answering{true};
    std::atomic<int> calibrations{0};
    msgitest::Log<int32_t> moves;

private:
    // References to the fixture's own fakes: the feed reads the sensitivities that the calibration
    // has written and turns the counter that the calibration reads, which closes the loop between
    // them.
    testsupport::FakeCounter& counter_;
    testsupport::FakeAnalogOutput& a_;
    testsupport::FakeAnalogOutput& b_;
    FFYI::FFYMapping mapping_;
    int32_t position_ = 0;
};

// The condition checks: answers the set's check with the result given.
class CalConditions : public CCVI::CMsgCCVCheckConditionSet::CMsgCCVCheckConditionSetReceiver,
                      public CCVI::CMsgCCVConditionSetResult::CMsgCCVConditionSetResultSender {
public:
    void onMsgCCVCheckConditionSet(const CCVI::CMsgCCVCheckConditionSet& m) override {
        checked.add(m.getConditionName());
        // The answer carries the name that was asked for, since the calibration ignores results
        // for other sets. With answering off the request is only logged and the calibration stays
        // in Started.
        if (answering) send(m.getConditionName(), ok);
    }
    std::atomic<bool> ok{true};
    std::atomic<bool> answering{true};
    msgitest::Log<std::string> checked;
};

// The service host on the message bus: logs the test responses.
class CalHost : public MSBI::CMsgBusClient {
public:
    explicit CalHost(OMThread* thread) : MSBI::CMsgBusClient(thread) {}
    const char* getName() override { return "TestServiceHost"; }
    void onMsgSrcResponse(const MSBI::CMsgSrcResponse& m) override { responses.add(m.getResponse()); }
    msgitest::Log<uint32_t> responses;
};

class ButtonholeCalibration : public LengthMeasurement {
protected:
    void SetUp() override {
        LengthMeasurement::SetUp();
        // The last feed state is kept in the message class and so outlives a test. It is cleared
        // before and after, so that a calibration cannot start from the position or the mapping of
        // an earlier feed.
        FFYI::CMsgFFYWorkFeedStateChanged::resetLastForTest();
        busManager_ = testsupport::startMsgBus(threads, outcome);
        bus_ = busManager_->getMsgBus();
        host_ = std::make_unique<CalHost>(threads.thread("Host", 21));
        host_->enable(MSBI::CMsgSrcResponse::TYPE, true);
        // The host must be running and subscribed before the first command is sent; a response
        // published earlier would be missing from its log.
        ASSERT_TRUE(host_->startBehavior());
        host_->subscribe(2);
        ffy_ = threads.thread("FFY", 20);
        // The feed and the conditions are built on threads other than the measurement's, so each
        // answer reaches the calibration as a message and not as a nested call.
        threads.runOn(ffy_, [this] { feed = std::make_unique<CalFeed>(counter, channelA, channelB); });
        threads.runOn(other, [this] { conditions = std::make_unique<CalConditions>(); });
        threads.drain();
    }
    void TearDown() override {
        if (manager) {
            // A calibration in progress is ended while the feed, the conditions and the host still
            // exist to receive its last messages. The base class repeats the mode change later,
            // which is harmless because without a calibration it confirms at once.
            threads.runOn(lms, [this] { manager->doPrepareModeChangeAndConfirm(token()); });
            threads.drain();
        }
        // The host leaves the bus first, and the drain delivers what is already on its way to it
        // before the object is destroyed.
        host_->unsubscribe();
        threads.drain();
        host_.reset();
        threads.runOn(ffy_, [this] { feed.reset(); });
        threads.runOn(other, [this] { conditions.reset(); });
        LengthMeasurement::TearDown();
        // The bus goes after everything that sends on it: the instance is withdrawn first, then
        // the manager is terminated, drained and destroyed.
        MSBI::IMsgBusMGR::clearInstance();
        busManager_->doTerminate();
        threads.drain();
        busManager_.reset();
        FFYI::CMsgFFYWorkFeedStateChanged::resetLastForTest();
    }
    // The manager in the sub-mode "CalibrationButtonhole".
    CButtonHoleCalibration& enterCalibration(const LmsSettings& settings = {}) {
        // The reference returned below is valid only until the next mode change or the next entry
        // into the sub-mode, both of which end this calibration.
        CLengthMeasurementSystemMGR& m = start(settings);
        onLms(
            [&] { m.doEnterRunMode(SYMI::RM_SERVICE, CLengthMeasurementSystemMGR::kCalibrationButtonhole, token()); });
        EXPECT_NE(m.getCalibration(), nullptr);
        EXPECT_EQ(outcome.failed, 0);
        return *m.getCalibration();
    }
    void command(int32_t code) {
        bus_->sendMsg(new MSBI::CMsgSrcCommand(code));
        threads.drain();
    }
    std::vector<uint32_t> responses() const { return host_->responses.values(); }
    // Runs the clock until the host has n responses or the ticks are over.
    void runUntilResponses(std::size_t n, int ticks) {
        // n is the total since the fixture was set up, not since this call. If the ticks run out,
        // the loop simply ends, and the caller's comparison of the responses shows what is
        // missing.
        for (int i = 0; i < ticks && host_->responses.size() < n; ++i) {
            threads.advance(1);
            threads.drain();
        }
    }
    int32_t groupValue(int32_t id) {
        MMU::CRcPtrConst<PARI::CParameter> p = PARI::CMsgPARParameterChanged::getCurrentParameter(id);
        // -1 stands for a parameter that has not been published. Tests use it to show that a
        // failed run left 191 untouched.
        return !p ? -1 : p->getValue(PARI::CParameter::TEMP, true)->asLong();
    }

    std::unique_ptr<MSB::CMsgBusMGR> busManager_;
    MSBI::IMsgBus* bus_ = nullptr;
    std::unique_ptr<CalHost> host_;
    OMThread* ffy_ = nullptr;
    std::unique_ptr<CalFeed> feed;
    std::unique_ptr<CalConditions> conditions;
};

TEST_F(ButtonholeCalibration, TheSearchFindsEachChannelsThresholdAndStoresItCorrected) {
    CButtonHoleCalibration& calibration = enterCalibration({.correction = 5});
    EXPECT_EQ(calibration.getState(), CButtonHoleCalibration::Idle);
    command(CButtonHoleCalibration::eStart);
    // The condition check is the first thing a start asks for. Only after it has been met does the
    // host get eTestRunning.
    EXPECT_EQ(conditions->checked.values(), std::vector<std::string>{"LMS_ButtonHoleCalibration"});
    EXPECT_EQ(calibration.getHalfFeedRange(), 400);
    runUntilResponses(2, 2000);
    EXPECT_EQ(responses(),
              (std::vector<uint32_t>{CButtonHoleCalibration::eTestRunning, CButtonHoleCalibration::eTestPassed}));
    // Seen first at the coarse level 60; A lost at 45 and seen again at 47, B at 52.
    EXPECT_EQ(calibration.getSensitivityA(), 70u);
    // The final values are the found thresholds plus the correction of 5: 47 + 5 = 52 for A and 52
    // + 5 = 57 for B. The same numbers are then expected at the outputs and in the published
    // parameters.
    EXPECT_EQ(calibration.getFinalSensitivityA(), 52u);
    EXPECT_EQ(calibration.getFinalSensitivityB(), 57u);
    EXPECT_EQ(channelA.value, 52u);
    EXPECT_EQ(channelB.value, 57u);
    EXPECT_EQ(groupValue(268), 52);
    EXPECT_EQ(groupValue(269), 57);
    EXPECT_EQ(groupValue(264), 1);
    // The results are published twice, under 268 and 269, from where the sensitivities are loaded,
    // and under 191 and 192.
    EXPECT_EQ(groupValue(191), 52);
    EXPECT_EQ(groupValue(192), 57);
    // Only the configuration goes through storeObject; the sensitivities are seen as parameters
    // instead.
    EXPECT_EQ(store.stored.values(), std::vector<std::string>{"LMSFum_CLMSFumConfiguration"});
    const std::vector<int32_t> moves = feed->moves.values();
    ASSERT_GE(moves.size(), 4u);
    EXPECT_EQ((std::vector<int32_t>{moves[0], moves[1], moves[2], moves[3]}),
              (std::vector<int32_t>{0, -400, 400, -400}));
    // Whatever the search did, the run leaves the feed at position 0.
    EXPECT_EQ(moves.back(), 0);
    EXPECT_EQ(feed->calibrations, 2);
    // Ready for the next run.
    EXPECT_EQ(calibration.getState(), CButtonHoleCalibration::Idle);
    // The same object takes a second start. This run is left unfinished, and the mode change in
    // TearDown aborts it.
    command(CButtonHoleCalibration::eStart);
    EXPECT_NE(calibration.getState(), CButtonHoleCalibration::Idle);
}

TEST_F(ButtonholeCalibration, ValuesThatCannotBeStoredEndTheRunAsFailed) {
    store.storeResult = false;
    // Both thresholds can be reached, so the search itself succeeds and only the refused store can
    // make the run fail.
    feed->thresholdA = 20;
    feed->thresholdB = 20;
    enterCalibration();
    testsupport::TraceCapture trace;
    command(CButtonHoleCalibration::eStart);
    runUntilResponses(2, 2000);
    EXPECT_EQ(responses(),
              (std::vector<uint32_t>{CButtonHoleCalibration::eTestRunning, CButtonHoleCalibration::eTestFailed}));
    EXPECT_TRUE(trace.contains("LMS Adjustment-Values not stored"));
    // 191 is published only after the values have been stored, so here it was never sent.
    EXPECT_EQ(groupValue(191), -1);
}

TEST_F(ButtonholeCalibration, WithoutSignalTheSearchGivesUpAfterFiveCoarsePasses) {
    // The feed turns the counter only when both channels are sensitive enough. A threshold of 255
    // on A therefore suppresses the signal altogether, although B would be sensitive enough.
    feed->thresholdA = 255;
    CButtonHoleCalibration& calibration = enterCalibration();
    testsupport::TraceCapture trace;
    command(CButtonHoleCalibration::eStart);
    // Needs a larger bound than the passing run, since five complete coarse passes have to go by
    // before the search gives up.
    runUntilResponses(2, 4000);
    EXPECT_EQ(responses(),
              (std::vector<uint32_t>{CButtonHoleCalibration::eTestRunning, CButtonHoleCalibration::eTestFailed}));
    EXPECT_EQ(calibration.getRetries(), 5u);
    EXPECT_EQ(trace.count("no LMS Signal detected"), 1);
    EXPECT_EQ(calibration.getState(), CButtonHoleCalibration::Idle);
    // A failed search must not touch the stored values: the store is not called at all.
    EXPECT_TRUE(store.stored.values().empty());
}

TEST_F(ButtonholeCalibration, TheServiceProtocolStartsStopsAndIgnoresWhatItDoesNotKnow) {
    CButtonHoleCalibration& calibration = enterCalibration();
    testsupport::TraceCapture trace;
    // An unknown command is traced and dropped. It changes no state and sends no response, which
    // the list of responses further down confirms.
    command(CButtonHoleCalibration::eStep);
    EXPECT_TRUE(trace.contains("does not know how to handle this command )"));
    EXPECT_EQ(calibration.getState(), CButtonHoleCalibration::Idle);
    // Conditions not met: back to idle without a response.
    conditions->ok = false;
    command(CButtonHoleCalibration::eStart);
    EXPECT_EQ(calibration.getState(), CButtonHoleCalibration::Idle);
    // Stopped while the conditions are checked: failed at once.
    conditions->answering = false;
    command(CButtonHoleCalibration::eStart);
    // Started means the conditions have been requested but not yet answered; no response has been
    // sent up to here.
    EXPECT_EQ(calibration.getState(), CButtonHoleCalibration::Started);
    command(CButtonHoleCalibration::eStop);
    EXPECT_EQ(calibration.getState(), CButtonHoleCalibration::Idle);
    // The single entry covers the whole test so far: neither the unknown command nor the unmet
    // conditions produced a response, and the stop gave eTestFailed without an eTestRunning before
    // it.
    EXPECT_EQ(responses(), std::vector<uint32_t>{CButtonHoleCalibration::eTestFailed});
    // A condition result of another set is ignored.
    command(CButtonHoleCalibration::eStart);
    // Sent on the thread that built the conditions. The result is positive, so only the foreign
    // name keeps the calibration from going on.
    onPeer([&](MeasPeer&) { conditions->send("SWC_SewingMode", true); });
    EXPECT_EQ(calibration.getState(), CButtonHoleCalibration::Started);
    command(CButtonHoleCalibration::eStop);
}

TEST_F(ButtonholeCalibration, AFeedMoveThatDoesNotEndFailsTheRun) {
    CButtonHoleCalibration& calibration = enterCalibration();
    testsupport::TraceCapture trace;
    feed->answering = false;
    command(CButtonHoleCalibration::eStart);
    // No further move is reported, so the run can end only through the calibration's own time
    // limit, which must fall within these 1000 ticks.
    runUntilResponses(2, 1000);
    EXPECT_TRUE(trace.contains("FFY motion failed"));
    EXPECT_EQ(responses(),
              (std::vector<uint32_t>{CButtonHoleCalibration::eTestRunning, CButtonHoleCalibration::eTestFailed}));
    EXPECT_EQ(calibration.getState(), CButtonHoleCalibration::Idle);
}

TEST_F(ButtonholeCalibration, AModeChangeDuringARunAbortsItAndTheCalibrationGoes) {
    // Taken before the calibration exists, so the later checks compare against the receivers that
    // were there anyway and do not depend on their number.
    const uint32_t before = FFYI::CMsgFFYWorkFeedStateChanged::getReceiverCount();
    enterCalibration();
    EXPECT_EQ(FFYI::CMsgFFYWorkFeedStateChanged::getReceiverCount(), before + 1);
    command(CButtonHoleCalibration::eStart);
    // Waits for eTestRunning, the first response, so that the abort below meets a run that has
    // really begun.
    runUntilResponses(1, 100);
    threads.advance(150);  // searching
    LmsOutcome change;
    onLms([&] {
        manager->doPrepareModeChangeAndConfirm(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&change)));
    });
    // One confirmation, and it comes although a run was active: the abort finishes within the mode
    // change and does not wait for the search.
    EXPECT_EQ(change.done, 1);
    EXPECT_EQ(manager->getCalibration(), nullptr);
    EXPECT_EQ(responses(),
              (std::vector<uint32_t>{CButtonHoleCalibration::eTestRunning, CButtonHoleCalibration::eTestFailed}));
    // The abort still sends the feed to position 0, so it is not left at one end of its range.
    EXPECT_EQ(feed->moves.values().back(), 0);
    EXPECT_EQ(FFYI::CMsgFFYWorkFeedStateChanged::getReceiverCount(), before);
    // Nothing goes on moving the feed.
    const std::size_t moves = feed->moves.size();
    threads.advance(200);
    // A timer or a receiver left behind by the calibration would show up here as a further move.
    EXPECT_EQ(feed->moves.size(), moves);
}

TEST_F(ButtonholeCalibration, EnteringTheSubModeAgainEndsTheEarlierCalibration) {
    const uint32_t before = FFYI::CMsgFFYWorkFeedStateChanged::getReceiverCount();
    // Kept only to compare addresses. The second entry ends this calibration, so the pointer must
    // not be dereferenced after it.
    CButtonHoleCalibration* first = &enterCalibration();
    onLms([&] {
        manager->doEnterRunMode(SYMI::RM_SERVICE, CLengthMeasurementSystemMGR::kCalibrationButtonhole, token());
    });
    EXPECT_NE(manager->getCalibration(), first);
    // One receiver more than before, not two: the earlier calibration has given up its
    // registration.
    EXPECT_EQ(FFYI::CMsgFFYWorkFeedStateChanged::getReceiverCount(), before + 1);
}

TEST_F(ButtonholeCalibration, ASignalIsAChangeOfSixteenCountsEitherWay) {
    CButtonHoleCalibration& calibration = enterCalibration();
    struct Case {
        int32_t step;
        bool seen;
    };
    // The bound itself counts as a signal, in both directions: 16 and -16 are seen, 15 and -15 are
    // not. The feed's 30 counts per move are well above it.
    for (const Case& c : {Case{15, false}, Case{16, true}, Case{-16, true}, Case{-15, false}, Case{0, false}}) {
        // Preset to the opposite of what is expected, so the check cannot pass unless the call has
        // set it.
        bool seen = !c.seen;
        // The first call takes the current count as reference, and its result is dropped; the
        // second then sees exactly the step. Without it the step of the previous case could leak
        // into this one.
        onLms([&] {
            (void)calibration.isSignalDetected();
            counter.turn(c.step);
            seen = calibration.isSignalDetected();
        });
        EXPECT_EQ(seen, c.seen) << c.step;
    }
}

TEST_F(ButtonholeCalibration, TheCorrectionIsAddedUpToTheUpperBound) {
    CButtonHoleCalibration& calibration = enterCalibration({.correction = 4});
    onLms([&] {
        // Puts the search at its last stage with chosen values instead of running it. With the
        // correction of 4, A at 216 comes to 220 and is still accepted, and B at 100 comes to 104.
        calibration.setSearchState(CButtonHoleCalibration::eCS_FineAdjustB, 0, 0, 216, 100);
        EXPECT_TRUE(calibration.isRangeValid());
        calibration.storeCalibrationValues();
    });
    EXPECT_EQ(channelA.value, 220u);
    EXPECT_EQ(channelB.value, 104u);
    // storeCalibrationValues sends the result itself. There is no eTestRunning before it because
    // no start command was given.
    EXPECT_EQ(responses(), std::vector<uint32_t>{CButtonHoleCalibration::eTestPassed});
    onLms([&] {
        // One count more is too much: B at 217 would come to 221. A is well inside at 200, so it
        // takes only one channel to make the range invalid.
        calibration.setSearchState(CButtonHoleCalibration::eCS_FineAdjustB, 0, 0, 200, 217);
        EXPECT_FALSE(calibration.isRangeValid());
    });
}

// The measurement on the authored emulated machine: the main drive turns the
// shaft, the feed dog carries the fabric under the sensor, and the counter is
// read at each pass of the read window right after the transport.
class LmsSewing : public testing::Test {
protected:
    void SetUp() override {
        testsupport::FrameworkHarness::setPoolCheck(&testsupport::poolsOtherThanParameters);
        MSGI::IMsgChannel::startDelivery();
        MSGI::CMsgTimer::initTimers();
        // No fakes are registered here; the points come from the emulated machine built below.
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
        PLAI::IPersistenceMGR::setInstance(&store_);
        store_.texts["SRC_CALIBRATION_LMS"] = testsupport::authoredText("SRC_CALIBRATION_LMS1.xml");
        store_.texts["LMSFum_CLMSFumConfiguration"] = testsupport::authoredText("LMSFum_CLMSFumConfiguration1.xml");
        store_.texts["FFYOM2_CFFYHandler"] = testsupport::authoredText("FFYOM2_CFFYHandler1.xml");
        store_.texts["CFFYStepperAdjustment"] = testsupport::authoredText("CFFYStepperAdjustment1.xml");
        store_.texts["FFY"] = testsupport::authoredText("FFY1.xml");
        pfe_ = threads_.thread("PFE", 15);
        ums_ = threads_.thread("UMS", 13);
        lms_ = threads_.thread("LMS", 5);
        other_ = threads_.thread("Other", 25);
        // Has to come before the manager, which looks up its sensitivity outputs while starting.
        // The list names the items this fixture uses, among them the two LMS channels and the feed
        // stepper.
        machine_ = std::make_unique<testsupport::EmulatedMachine>(
            threads_, pfe_,
            std::vector<std::string>{"MainShaftRotor", "HandwheelTurn_In", "aoMainMotor", "doMainMotorDirection",
                                     "stFabricFeedY", "aoLmsChannelA", "aoLmsChannelB", "LmsFeedTravel",
                                     "LmsStandTravel"});
        mainDrive_ = std::make_unique<testsupport::AuthoredDrive>(
            threads_, ums_, outcome_,
            testsupport::AuthoredDrive::Options{.speedConversion = true, .currentObserver = true});
        // Building the drive can fail, and nothing below makes sense without it, so the setup
        // stops here.
        ASSERT_TRUE(mainDrive_->built());
        manager_ = std::make_unique<CLengthMeasurementSystemMGR>();
        manager_->setThread(lms_);
        threads_.runOn(lms_, [&] {
            manager_->doCreateSubSystem();
            EXPECT_TRUE(manager_->doResolveRelations());
            EXPECT_TRUE(manager_->doReadConfiguration());
            manager_->doInitialize(token());
        });
        threads_.runOn(other_, [&] { peer_ = std::make_unique<MeasPeer>(); });
        threads_.drain();
        ASSERT_EQ(outcome_.failed, 0);
    }
    void TearDown() override {
        // The manager goes first, terminated and destroyed on its own thread, while the drive and
        // the machine it depends on are still there; the store and the points follow at the very
        // end.
        threads_.runOn(lms_, [&] { manager_->doTerminate(); });
        manager_->setThread(nullptr);
        threads_.runOn(lms_, [&] { manager_.reset(); });
        threads_.runOn(other_, [&] { peer_.reset(); });
        mainDrive_.reset();
        machine_.reset();
        threads_.drain();
        PLAI::IPersistenceMGR::clearInstance();
        IOPI::IIOPointMGR::deleteInstance();
    }
    SYMI::CConfirmationTokenPtr token() { return SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&outcome_)); }
    // Advances the shaft rotor together with the shaft motion. The calibration tests leave the
    // main shaft alone and step only the motion.
    void step(int n) { machine_->step(n, {"MainShaftRotor", "ShaftMotion"}); }
    void onPeer(const std::function<void(MeasPeer&)>& fn) {
        threads_.runOn(other_, [&] { fn(*peer_); });
        threads_.drain();
    }

    msgitest::Threads threads_;
    OMThread* pfe_ = nullptr;
    OMThread* ums_ = nullptr;
    OMThread* lms_ = nullptr;
    OMThread* other_ = nullptr;
    LmsSystem system_;
    LmsStore store_;
    LmsOutcome outcome_;
    std::unique_ptr<testsupport::EmulatedMachine> machine_;
    std::unique_ptr<testsupport::AuthoredDrive> mainDrive_;
    std::unique_ptr<CLengthMeasurementSystemMGR> manager_;
    std::unique_ptr<MeasPeer> peer_;
};

TEST_F(LmsSewing, AStraightStitchOfTwoAndAHalfMillimetresReportsSevenOrEightCountsAtEveryStitch) {
    machine_->setItem("stFabricFeedY", 0.125);
    onPeer([](MeasPeer& p) {
        // The mode is sent before the start so that the read window is already joined when the run
        // begins.
        p.parameter.send(MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(82, new PARI::CVariant(int32_t{1}))));
        p.beforeStart.send();
    });
    ASSERT_EQ(manager_->getMeasurement()->getState(), CLengthMeasurementSystem::Measuring);
    // The drive belongs to the thread "UMS", so its speed is set there and not from the test's
    // thread.
    threads_.runOn(ums_, [&] { mainDrive_->drive().setSpeed(600, 0); });
    step(230);  // the change of direction, then about twenty stitches at 600 rpm
    threads_.runOn(ums_, [&] { mainDrive_->drive().setSpeed(0, 0); });
    step(10);
    const std::vector<int32_t> deltas = peer_->deltas.values();
    // Without a minimum number of reports the loop below could pass on an empty or nearly empty
    // list.
    ASSERT_GE(deltas.size(), 15u);
    // The first read follows a stroke begun at rest.
    for (std::size_t i = 1; i < deltas.size(); ++i) {
        EXPECT_GE(deltas[i], 7) << i;
        EXPECT_LE(deltas[i], 8) << i;
    }
}

// The buttonhole calibration on the emulated machine: the fabric feed Y axis
// moves the emulated stepper, and the search runs against the emulated sensor,
// which counts from 80 on.
class LmsCalibrationOnMachine : public LmsSewing {
protected:
    void SetUp() override {
        // The static makes the registration happen once per process, however many tests use this
        // fixture.
        static const bool registered = [] {
            IOPI::registerCreators();
            PDU::registerCreators();
            return true;
        }();
        (void)registered;
        FFYI::CMsgFFYWorkFeedStateChanged::resetLastForTest();
        LmsSewing::SetUp();
        busManager_ = testsupport::startMsgBus(threads_, outcome_);
        host_ = std::make_unique<CalHost>(threads_.thread("Host", 21));
        host_->enable(MSBI::CMsgSrcResponse::TYPE, true);
        ASSERT_TRUE(host_->startBehavior());
        host_->subscribe(2);
        ffy_ = threads_.thread("FFY", 20);
        bool configured = false;
        // The result is carried out of the lambda and asserted afterwards, because a fatal
        // assertion inside it would leave only the lambda and the setup would go on.
        threads_.runOn(ffy_, [&] {
            handler_ = std::make_unique<FFYOM2::CFFYHandler>(ffy_);
            configured = handler_->readConfiguration(&store_);
        });
        threads_.runOn(other_, [this] { conditions_ = std::make_unique<CalConditions>(); });
        threads_.drain();
        ASSERT_TRUE(configured);
        threads_.runOn(ffy_, [&] { handler_->calibrate(1); });
        // The feed's own calibration is a real movement of the emulated stepper, so the machine
        // must be stepped until it is finished.
        machine_->step(40, {"ShaftMotion"});
        // The buttonhole calibration depends on a known feed state, so the setup insists that the
        // handler has published one.
        ASSERT_TRUE(FFYI::CMsgFFYWorkFeedStateChanged::getLastMessage());
    }
    void TearDown() override {
        // The calibration is ended while the feed handler and the host are still alive, as in the
        // test with the fake feed, and the base class then takes down the manager and the machine.
        threads_.runOn(lms_, [&] { manager_->doPrepareModeChangeAndConfirm(token()); });
        threads_.drain();
        host_->unsubscribe();
        threads_.drain();
        host_.reset();
        // The handler was built on the thread "FFY" and is destroyed there too, while the emulated
        // machine still provides its stepper.
        threads_.runOn(ffy_, [&] { handler_.reset(); });
        threads_.runOn(other_, [this] { conditions_.reset(); });
        threads_.drain();
        LmsSewing::TearDown();
        MSBI::IMsgBusMGR::clearInstance();
        busManager_->doTerminate();
        threads_.drain();
        busManager_.reset();
        FFYI::CMsgFFYWorkFeedStateChanged::resetLastForTest();
    }

    std::unique_ptr<MSB::CMsgBusMGR> busManager_;
    std::unique_ptr<CalHost> host_;
    OMThread* ffy_ = nullptr;
    std::unique_ptr<FFYOM2::CFFYHandler> handler_;
    std::unique_ptr<CalConditions> conditions_;
};

TEST_F(LmsCalibrationOnMachine, TheSearchFindsTheEmulatedSensorsThresholds) {
    threads_.runOn(lms_, [&] {
        manager_->doEnterRunMode(SYMI::RM_SERVICE, CLengthMeasurementSystemMGR::kCalibrationButtonhole, token());
    });
    threads_.drain();
    CButtonHoleCalibration* calibration = manager_->getCalibration();
    ASSERT_NE(calibration, nullptr);
    busManager_->getMsgBus()->sendMsg(new MSBI::CMsgSrcCommand(CButtonHoleCalibration::eStart));
    threads_.drain();
    // The machine is stepped one at a time, so the loop ends right after the second response; 3000
    // is only a bound for a run that never answers.
    for (int i = 0; i < 3000 && host_->responses.size() < 2; ++i) machine_->step(1, {"ShaftMotion"});
    EXPECT_EQ(host_->responses.values(),
              (std::vector<uint32_t>{CButtonHoleCalibration::eTestRunning, CButtonHoleCalibration::eTestPassed}));
    // Both channels end exactly at 80, the level from which the emulated sensor counts, so with
    // the authored settings nothing is added to the threshold found.
    EXPECT_EQ(calibration->getFinalSensitivityA(), 80u);
    EXPECT_EQ(calibration->getFinalSensitivityB(), 80u);
}

}  // namespace lmsfum_tests
