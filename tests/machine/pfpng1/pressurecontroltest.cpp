// The presser-foot pressure control with its stepper handler and measurement
// on the authored emulated machine (the foot stepper, its height counter and
// over-lift sensor, the main drive with its windows) and the authored
// configuration, all on a manual tick. The strategies are stand-ins that
// answer a foot height chosen by the test.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cmdi/ccmdexecuter.h"
#include "cmdi/cmdiregistration.h"
#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "iopi/iiopointmgr.h"
#include "iopi/iopiregistration.h"
#include "iopi/istepper.h"
#include "iopmgr/ciopointmgr.h"
#include "msgi/cmsgtimer.h"
#include "msgi/cmsgvalue.h"
#include "msgi/imsgchannel.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pari/iparamsetstore.h"
#include "pcs/cpcsstrategyregistry.h"
#include "pfe/cstepperoutputpoint.h"
#include "pfpi/cmsgpfpcontrolunit.h"
#include "pfpi/cmsgpfpsteppermovetoposition.h"
#include "pfpi/cmsgpfpsteppermovetopositionmm.h"
#include "pfpi/cmsgpfpstepperstatechanged.h"
#include "pfpi/cmsgpfpstepperstrategy.h"
#include "pfpng1/cpfpstepperhandler.h"
#include "pfpng1/cpresserfootpressure.h"
#include "plai/ipersistencemgr.h"
#include "support/authoreddrive.h"
#include "support/emulatedmachine.h"
#include "support/poolcheck.h"
#include "support/tempdir.h"
#include "support/textstore.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "symi/cconfirmationtoken.h"
#include "symi/imanagercb.h"
#include "ums/cdrive.h"
#include "ums/cwindowencodermanager.h"
#include "umsi/cmsgumsdrivestate.h"
#include "umsi/cmsgumspositionwindowreached.h"

namespace pfpng1_tests {

using PFPNG1::CPFPStepperHandler;
using PFPNG1::CPresserFootPressure;

namespace pressurecontroltest {

// The foot height every control step answers (mm), shared by the stand-ins.
float gTargetMm = 0.0f;

// Holds the lifecycle part that the three strategy roles share. Configuration reading reports
// success without touching the persistence manager, so a control built on these strategies can
// fail its own reading only for reasons in its own data.
template <class Role>
class Strategy : public Role {
public:
    void initialize(SYMI::CConfirmationTokenPtr) override {}
    bool readConfiguration(PLAI::IPersistenceMGR*) override { return true; }
    void start() override {}
};

// Each role overrides one of the calculations.
template <class Role>
class Answering : public Strategy<Role> {
public:
    // The three overloads carry no override keyword on purpose: each role declares just one of
    // these signatures, so for the other two roles the keyword would not compile. The measured
    // distance is passed on unchanged, twice, so thickness results in the tests equal what the
    // height counter delivers.
    bool calculate(const PCSI::CPCSFabricThicknessInput& in, PCSI::CPCSFabricThicknessResult& out) {
        out.fill(in, in.distance, in.distance, true);
        return true;
    }
    bool calculate(const PCSI::CPCSPressureSettingInput& in, PCSI::CPCSPressureSettingResult& out) {
        out.requiredPressure = in.nominalPressure;
        return true;
    }
    // Reads the global afresh at each call, so a test can change the target between ticks and the
    // next control step picks it up. The unit is millimetres; the handler turns it into steps, for
    // example 5.0 into -217.
    bool calculate(const PCSI::CPCSPressureControllerInput&, PCSI::CPCSPressureControllerResult& out) {
        out.newPosition = gTargetMm;
        return true;
    }
};

// Receives the outcome of a script run. The counters are atomic because the executer makes the
// callbacks while the test body reads the counts from its own thread.
class ScriptClient : public CMDI::CCmdExecuter::ICmdExecuterCB {
public:
    void onFailed() override { ++failures; }
    void onSuccessful() override { ++successes; }
    std::atomic<int> successes{0};
    std::atomic<int> failures{0};
};

// Collects the outcome of initialisation. The main drive and the tokens made by token() report
// into the same instance, so a failure count of 0 covers both.
struct PhaseCount : SYMI::IManagerCB {
    void confirmDone() override { ++done; }
    void confirmFailed() override { ++failed; }
    int done = 0;
    int failed = 0;
};

// The UI's side: the requests and what the package publishes.
class Panel : public PFPI::CMsgPFPStepperStateChanged::CMsgPFPStepperStateChangedReceiver,
              public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    // Subscribes to parameter 374 alone, so other parameters, such as the 333 that publish()
    // sends, do not raise the announcement count.
    Panel() { CMsgPARParameterChangedReceiver::subscribe(374); }
    void onMsgPFPStepperStateChanged(const PFPI::CMsgPFPStepperStateChanged& m) override {
        // Writes a report as "position/next position" with "-" for an absent value. A move to -300
        // therefore shows as "-/-300" when it starts and "-300/-" once it is reached.
        states.add(text(m.getPositionSteps()) + "/" + text(m.getNextPositionSteps()));
    }
    void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged&) override { stepperAnnouncements.add(1); }
    static std::string text(std::optional<int32_t> v) { return v ? std::to_string(*v) : "-"; }
    msgitest::Log<std::string> states;
    msgitest::Log<int> stepperAnnouncements;
    PFPI::CMsgPFPControlUnit::CMsgPFPControlUnitSender control;
    PFPI::CMsgPFPStepperMoveToPosition::CMsgPFPStepperMoveToPositionSender move;
    PFPI::CMsgPFPStepperMoveToPositionMm::CMsgPFPStepperMoveToPositionMmSender moveMm;
    PFPI::CMsgPFPStepperStrategy::CMsgPFPStepperStrategySender strategy;
    MSGI::CMsgValue::CMsgValueSender value;
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender parameter;
};

class PressureControl : public testing::Test {
protected:
    void SetUp() override {
        // The fixture is built anew for each test, but the creators are registered once per
        // process; the function-local static makes the lambda run on the first SetUp only.
        static const bool registered = [] {
            IOPI::registerCreators();  // the ramp strategies and the stepper commands
            CMDI::registerCreators();
            return true;
        }();
        (void)registered;
        testsupport::FrameworkHarness::setPoolCheck(&testsupport::poolsOtherThanParameters);
        MSGI::IMsgChannel::startDelivery();
        MSGI::CMsgTimer::initTimers();
        // The store, the point manager and the registry have to be in place before the machine,
        // the drive and later the pressure control are built, since those are made from them. The
        // point manager created next is given up again by deleteInstance() in TearDown.
        PARI::IParamSetStore::setInstance(&store_);
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
        // Each role gets one strategy under the same name, "Constant". They must be registered
        // before configure() runs, because the pressure control receives this registry in its
        // constructor and reads its configuration straight afterwards.
        registry_.registerFabricThickness(
            "Constant", MMU::CRcPtr<PCSI::IPCSFabricThickness>(new Answering<PCSI::IPCSFabricThickness>()));
        registry_.registerPressureSetting(
            "Constant", MMU::CRcPtr<PCSI::IPCSPressureSetting>(new Answering<PCSI::IPCSPressureSetting>()));
        registry_.registerPressureController(
            "Constant", MMU::CRcPtr<PCSI::IPCSPressureController>(new Answering<PCSI::IPCSPressureController>()));
        pfe_ = threads_.thread("PFE", 15);
        ums_ = threads_.thread("UMS", 13);
        pfp_ = threads_.thread("PFP", 22);
        user_ = threads_.thread("MGC", 25);
        machine_ = std::make_unique<testsupport::EmulatedMachine>(
            threads_, pfe_,
            std::vector<std::string>{"MainShaftRotor", "HandwheelTurn_In", "aoMainMotor", "doMainMotorDirection",
                                     "stPresserFoot", "FabricThickness_In"});
        mainDrive_ = std::make_unique<testsupport::AuthoredDrive>(
            threads_, ums_, phase_, testsupport::AuthoredDrive::Options{.speedConversion = true});
        // A fatal failure here skips the test body, yet TearDown still runs. It copes with a
        // panel_ that was not made, because resetting an empty unique_ptr does nothing.
        ASSERT_TRUE(mainDrive_->built());
        // The panel is built on user_, the thread that fromPanel() later sends from, and TearDown
        // destroys it on that same thread.
        threads_.runOn(user_, [&] { panel_ = std::make_unique<Panel>(); });
        threads_.drain();
    }
    void TearDown() override {
        // The pressure control goes first and on its own thread, while the drive, the machine, the
        // registry and the store it works with still exist. The rest follows from the users down
        // to what they use, with the global instances taken away last.
        threads_.runOn(pfp_, [&] { pressure_.reset(); });
        threads_.runOn(user_, [&] { panel_.reset(); });
        mainDrive_.reset();
        machine_.reset();
        // Lets the work still queued on the threads finish before the registry is emptied and the
        // global store and point manager disappear.
        threads_.drain();
        registry_.clear();
        PARI::IParamSetStore::setInstance(nullptr);
        IOPI::IIOPointMGR::deleteInstance();
    }
    SYMI::CConfirmationTokenPtr token() { return SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&phase_)); }
    // Runs the function on the control's thread and then waits until the messages it caused are
    // worked off, so a test can check the effects as soon as this returns.
    void on(testsupport::FunctionRef fn) {
        threads_.runOn(pfp_, fn);
        threads_.drain();
    }
    // The counterpart of on() for the user's thread. Requests have been handled when it returns,
    // but movement also needs ticks, so tests call step() afterwards.
    void fromPanel(const std::function<void(Panel&)>& fn) {
        threads_.runOn(user_, [&] { fn(*panel_); });
        threads_.drain();
    }
    void step(int n) { machine_->step(n); }
    double emulatedSteps() {
        auto* stepper = dynamic_cast<PFE::CStepperOutputPoint*>(
            IOPI::IStepper::fromIOPoint(IOPI::IIOPointMGR::getInstance()->getIOPoint("stPresserFoot")));
        // The output point counts in units of 400 steps. The factor brings its position to the
        // handler's step scale, so that what the handler believes can be compared with where the
        // motor really stands.
        return stepper->getPosition() * 400.0;
    }
    // Made and configured as the manager does; read is its outcome.
    void configure(bool& read) {
        on([&] {
            // The new object is constructed before the assignment destroys the old one, so two
            // would exist for a moment. Tests that configure a second time reset pressure_ first.
            pressure_ = std::make_unique<CPresserFootPressure>(pfp_, &registry_);
            read = pressure_->doReadConfiguration(&store_);
        });
    }
    // Configured, initialised and calibrated where the emulated stepper stands (step 0).
    void started() {
        bool read = false;
        configure(read);
        ASSERT_TRUE(read);
        on([&] { pressure_->doInitialize(token()); });
        ASSERT_EQ(phase_.failed, 0);
        // This value is what makes the handler calibrated; before it arrives, move requests have
        // no effect. With 0.0 the handler counts from step 0, where the emulated stepper stands,
        // so both scales agree from here on.
        sendValue("v_PFPCalibrationOffset", 0.0);
    }
    void sendValue(const char* name, double value) {
        fromPanel([&](Panel& p) { p.value.send(name, value); });
    }
    void publish(int32_t id, float value) {
        fromPanel([&](Panel& p) {
            p.parameter.send(MMU::CRcPtrConst<PARI::CParameter>(
                new PARI::CParameter(static_cast<uint16_t>(id), new PARI::CVariant(value))));
        });
    }
    // Returns the reports added after the log had the given length. Tests take the length just
    // before a request; the clamp to the current size yields an empty list instead of an iterator
    // past the end when nothing further came.
    std::vector<std::string> statesSince(size_t from) {
        std::vector<std::string> all = panel_->states.values();
        return std::vector<std::string>(all.begin() + static_cast<long>(std::min(from, all.size())), all.end());
    }
    CPFPStepperHandler& stepper() { return pressure_->getStepper(); }
    CPresserFootPressure::EState state() { return pressure_->getState(); }

    // Declared first and so destroyed last: the thread pointers below and the objects running on
    // those threads depend on it.
    msgitest::Threads threads_;
    OMThread* pfe_ = nullptr;
    OMThread* ums_ = nullptr;
    OMThread* pfp_ = nullptr;
    OMThread* user_ = nullptr;
    // Stands ahead of the drive and the pressure control because tokens keep a pointer to it.
    PhaseCount phase_;
    testsupport::TextStore store_{testsupport::TextStore::kAuthored};
    PCS::CPCSStrategyRegistry registry_;
    std::unique_ptr<testsupport::EmulatedMachine> machine_;
    std::unique_ptr<testsupport::AuthoredDrive> mainDrive_;
    std::unique_ptr<Panel> panel_;
    std::unique_ptr<CPresserFootPressure> pressure_;
};

}  // namespace pressurecontroltest

using namespace pressurecontroltest;

TEST_F(PressureControl, ThePressureRangeHoldsBothEnds) {
    bool read = false;
    configure(read);
    ASSERT_TRUE(read);
    // The range runs downwards from 0 to -896 and includes both ends, so -896 and 0 are inside
    // while -897 and 1 are just outside. It is known after reading the configuration; neither
    // initialisation nor calibration is needed.
    for (const auto& [steps, inside] :
         std::vector<std::pair<int32_t, bool>>{{-896, true}, {-1, true}, {0, true}, {-897, false}, {1, false}})
        EXPECT_EQ(pressure_->isInPressureRange(steps), inside) << steps;
}

TEST_F(PressureControl, AControlPeriodMissingOrBelowOneIsReadAsTwentyMs) {
    const std::string head = "<root><PFPNG1_CPresserFootPressure ID=\"1\" VERSION=\"0\">";
    const std::string tail =
        "<PressureRangeBegin>0 </PressureRangeBegin><PressureRangeEnd>-896 </PressureRangeEnd>"
        "</PFPNG1_CPresserFootPressure></root>";
    struct Case {
        std::string timeMs;
        int32_t period;
        bool traced;
    };
    // Only the period varies; the range elements stay complete in every case. Reading therefore
    // has to succeed even where the period is replaced, and the trace line is expected exactly for
    // the replaced ones: missing, 0 and -5, but not 35.
    for (const Case& c : {Case{"", 20, true}, Case{"<TimeMs>0 </TimeMs>", 20, true},
                          Case{"<TimeMs>-5 </TimeMs>", 20, true}, Case{"<TimeMs>35 </TimeMs>", 35, false}}) {
        // An entry in texts takes the place of the authored text for this object, so the next
        // configure() reads the case's period.
        store_.texts["PFPNG1_CPresserFootPressure"] = head + c.timeMs + tail;
        // Made anew for each case, so a line traced for an earlier period cannot satisfy this one.
        testsupport::TraceCapture trace;
        bool read = false;
        configure(read);
        EXPECT_TRUE(read) << c.timeMs;
        EXPECT_EQ(pressure_->getTimeMs(), c.period) << c.timeMs;
        EXPECT_EQ(trace.contains("read as 20 ms"), c.traced) << c.timeMs << trace.text();
        on([&] { pressure_.reset(); });
    }
}

TEST_F(PressureControl, TheHandlerConvertsStepsAndMillimetresAroundTheReference) {
    bool read = false;
    configure(read);
    ASSERT_TRUE(read);
    struct Case {
        double mm;
        int32_t steps;
    };
    // 39.5 steps a millimetre below 10.5 mm at step 0, truncated towards zero.
    // Far beyond the travel: the 32-bit end of its own side.
    for (const Case& c :
         {Case{10.5, 0}, Case{10.49, 0}, Case{10.4, -3}, Case{0.0, -414}, Case{11.0, 19},
          Case{1.0e30, std::numeric_limits<int32_t>::max()}, Case{-1.0e30, std::numeric_limits<int32_t>::min()}})
        EXPECT_EQ(stepper().mmToSteps(c.mm), c.steps) << c.mm;
    // The way back does not truncate, so a round trip can lose part of a step: 10.49 mm becomes
    // step 0, which reads as 10.5 mm. Step -896 lies 896 / 39.5 = 22.68 mm below the reference,
    // hence -12.18.
    EXPECT_DOUBLE_EQ(stepper().stepsToMm(0), 10.5);
    EXPECT_NEAR(stepper().stepsToMm(-896), -12.18, 0.01);
    // A published calibration position mirrors the reference about 10.5 mm.
    publish(333, 10.0f);
    // The published 10.0 lies 0.5 mm below 10.5, so the reference moves 0.5 mm above it: 10.5 +
    // 0.5 = 11.0 mm is now step 0. Before, 11.0 mm gave step 19.
    EXPECT_EQ(stepper().mmToSteps(11.0), 0);
    EXPECT_DOUBLE_EQ(stepper().stepsToMm(0), 11.0);
}

TEST_F(PressureControl, TheHandlerReadsItsRampsAndFailsWithoutACalibrateRamp) {
    bool read = false;
    configure(read);
    ASSERT_TRUE(read);
    // Asks for a ramp by name and returns the name of the one then in use. fromPanel() drains, so
    // the request has been handled before the ramp is read.
    const auto ramp = [&](const std::string& name) {
        fromPanel([&](Panel& p) { p.strategy.send(name); });
        return stepper().getMoveRamp()->getStrategyName();
    };
    EXPECT_EQ(ramp("Calibrate"), "Calibrate");
    // An unknown name selects "Default"; it does not leave the previously chosen "Calibrate" in
    // force.
    EXPECT_EQ(ramp("Nope"), "Default");
    on([&] { pressure_.reset(); });

    std::string text = testsupport::authoredText("PFPNG1_PFPStepperHandler1.xml");
    const std::string calibrate = "<StrategyName>Calibrate</StrategyName>";
    // Renames the entry rather than deleting it, so the text stays well formed and only the
    // required name is absent. Should the authored text lose this entry, find() gives npos and
    // replace() throws, so the test cannot pass by accident.
    text.replace(text.find(calibrate), calibrate.size(), "<StrategyName>Reference</StrategyName>");
    store_.texts["PFPNG1_PFPStepperHandler"] = text;
    testsupport::TraceCapture trace;
    configure(read);
    // The handler's missing ramp makes the reading of the whole pressure control fail, not just
    // that of the handler.
    EXPECT_FALSE(read);
    EXPECT_TRUE(trace.contains("no ramp strategy Calibrate")) << trace.text();
}

TEST_F(PressureControl, TheStepperMovesOnlyOnceCalibratedAndWithinItsRange) {
    bool read = false;
    configure(read);
    ASSERT_TRUE(read);
    // Initialises without started(), because that helper would also send the calibration offset
    // and the uncalibrated state could not be observed.
    on([&] { pressure_->doInitialize(token()); });
    // Not calibrated: clamped and traced, but nothing moves and nothing is reported.
    testsupport::TraceCapture trace;
    size_t from = panel_->states.size();
    fromPanel([&](Panel& p) { p.move.send(100); });
    step(5);
    EXPECT_TRUE(trace.contains("aPositionHS > myDeviceUnitRangeMax")) << trace.text();
    EXPECT_TRUE(statesSince(from).empty());
    EXPECT_FALSE(stepper().isCalibrated());

    // The offset sets the position: step position after calibration (0) - 12.7, truncated.
    sendValue("v_PFPCalibrationOffset", 12.7);
    int32_t steps = 0;
    EXPECT_TRUE(stepper().getPositionSteps(steps));
    EXPECT_EQ(steps, -12);
    EXPECT_TRUE(stepper().isCalibrated());
    // The offset is applied to the position after calibration, not to the current one, so 0.0
    // gives step 0 and not -12. Without this the handler would stay 12 steps away from the
    // emulated stepper and the comparisons below would fail.
    sendValue("v_PFPCalibrationOffset", 0.0);  // where the emulated stepper stands

    struct Case {
        int32_t request;
        std::vector<std::string> states;
        int announcements;
        const char* traced;
    };
    // The cases build on each other, each starting where the last one ended. -1000 is clamped to
    // -896, so the following request for -896 finds the stepper already there: it is reported as
    // reached, with no start report and no announcement. Each real move gives two reports and two
    // announcements.
    for (const Case& c : {Case{-1000, {"-/-896", "-896/-"}, 2, "aPositionHS < myDeviceUnitRangeMin"},
                          Case{-896, {"-896/-"}, 0, nullptr}, Case{-300, {"-/-300", "-300/-"}, 2, nullptr},
                          Case{100, {"-/0", "0/-"}, 2, "aPositionHS > myDeviceUnitRangeMax"}}) {
        // Cleared so that a clamp line from an earlier case cannot count for this one.
        trace.clear();
        from = panel_->states.size();
        const size_t announced = panel_->stepperAnnouncements.size();
        fromPanel([&](Panel& p) { p.move.send(c.request); });
        step(10);
        EXPECT_EQ(statesSince(from), c.states) << c.request;
        EXPECT_EQ(static_cast<int>(panel_->stepperAnnouncements.size() - announced), c.announcements) << c.request;
        if (c.traced != nullptr) {
            EXPECT_TRUE(trace.contains(c.traced)) << c.request << trace.text();
        }
        EXPECT_TRUE(stepper().getPositionSteps(steps));
        // Half a step of tolerance absorbs the floating-point conversion but would show a single
        // lost step.
        EXPECT_NEAR(emulatedSteps(), steps, 0.5) << c.request;
    }
    // The last announcement carries the position in mm.
    auto published = PARI::CMsgPARParameterChanged::getCurrentParameter(374);
    ASSERT_FALSE(published.isNull());
    // The last case ended at step 0, which is 10.5 mm with the unshifted reference.
    EXPECT_FLOAT_EQ(published->getValue(PARI::CParameter::TEMP, true)->asFloat(), 10.5f);
    // A position in mm that is not a number is ignored with its Warning line: nothing moves.
    trace.clear();
    from = panel_->states.size();
    fromPanel([&](Panel& p) { p.moveMm.send(std::nan("")); });
    step(10);
    EXPECT_TRUE(trace.contains("PositionMm is not a finite number, ignored")) << trace.text();
    // Not even a "reached" report is sent, unlike the request for the current position above.
    EXPECT_TRUE(statesSince(from).empty());
}

TEST_F(PressureControl, MoveRequestsAreAnsweredByPressureControlOnlyWhileItControlsInRange) {
    started();
    // (5.0 - 10.5) * 39.5 = -217.25, truncated to -217. The value is set before control is
    // switched on, so the first control step already finds it.
    gTargetMm = 5.0f;  // -217 steps, inside the pressure range
    // Positioning: a request moves the stepper whatever "Active" says.
    size_t from = panel_->states.size();
    fromPanel([&](Panel& p) { p.move.send(-100); });
    step(3);
    EXPECT_EQ(statesSince(from), (std::vector<std::string>{"-/-100", "-100/-"}));
    EXPECT_EQ(state(), CPresserFootPressure::PositionPresserFoot);

    // Switched on: the first period waits, every later one runs a control step.
    fromPanel([&](Panel& p) { p.control.send(true); });
    EXPECT_EQ(state(), CPresserFootPressure::Wait);
    // The length is taken before the request made in the wait state and is still used after the
    // control steps, so the empty list below covers both kinds of movement.
    from = panel_->states.size();
    fromPanel([&](Panel& p) { p.move.send(-50); });  // in wait: moved, not published
    step(1);
    EXPECT_NEAR(emulatedSteps(), -50.0, 0.5);
    step(4);
    EXPECT_EQ(state(), CPresserFootPressure::ControlPressure);
    // The control step moved the foot from -50 to the strategy's target, which shows that the
    // controller now decides the position and not the last request.
    EXPECT_NEAR(emulatedSteps(), -217.0, 0.5);
    EXPECT_TRUE(statesSince(from).empty());

    // Controlling: a request inside the range is answered, the stepper stays.
    fromPanel([&](Panel& p) { p.move.send(-100); });
    // The requested -100 is reported as reached although the stepper remains at -217. The asker
    // gets its answer while the controller keeps the foot.
    EXPECT_EQ(statesSince(from), std::vector<std::string>{"-100/-"});
    EXPECT_NEAR(emulatedSteps(), -217.0, 0.5);
    // A target equal to the current position moves nothing; one that lies outside the range is dropped.
    gTargetMm = static_cast<float>(stepper().stepsToMm(-217));
    step(4);
    // (10.55 - 10.5) * 39.5 = 1.975, truncated to 1, is just above the range's end at 0. A
    // controller target outside the range is discarded, whereas a move request outside it is
    // clamped, as the request for 50 below shows.
    gTargetMm = 10.55f;  // step 1
    step(4);
    EXPECT_NEAR(emulatedSteps(), -217.0, 0.5);
    // Skips the "-100/-" already checked above; nothing may have followed it.
    EXPECT_TRUE(statesSince(from + 1).empty());

    // A request outside the range leaves pressure control and moves (clamped to 0), so its reports are
    // published; 0 lies inside the range and "Active" is still true: pressure control is entered again.
    from = panel_->states.size();
    fromPanel([&](Panel& p) { p.move.send(50); });
    step(1);
    EXPECT_EQ(statesSince(from), (std::vector<std::string>{"-/0", "0/-"}));
    // The strategy still answers 10.55 mm, which is dropped as out of range, so a renewed control
    // step does not pull the foot away from 0.
    EXPECT_NEAR(emulatedSteps(), 0.0, 0.5);
    // Checks only that positioning was left, so either the wait or the control state satisfies it.
    EXPECT_NE(state(), CPresserFootPressure::PositionPresserFoot);
    // Switched off: positioning again, a second "off" changes nothing, and a reached position stays positioning.
    fromPanel([&](Panel& p) { p.control.send(false); });
    EXPECT_EQ(state(), CPresserFootPressure::PositionPresserFoot);
    fromPanel([&](Panel& p) { p.control.send(false); });
    EXPECT_EQ(state(), CPresserFootPressure::PositionPresserFoot);
    from = panel_->states.size();
    // A request in millimetres takes the same path as one in steps: the same two reports appear,
    // and the foot ends at the same kind of step position.
    fromPanel([&](Panel& p) { p.moveMm.send(stepper().stepsToMm(-300)); });
    step(3);
    EXPECT_EQ(statesSince(from), (std::vector<std::string>{"-/-300", "-300/-"}));
    EXPECT_EQ(state(), CPresserFootPressure::PositionPresserFoot);
    EXPECT_NEAR(emulatedSteps(), -300.0, 0.5);
}

TEST_F(PressureControl, TheMeasurementFollowsTheEmulatedFootOnceTheOverliftSensorReferencedIt) {
    started();
    // The foot was over-lifted at step 0 from the start: referencing takes a rising edge.
    fromPanel([&](Panel& p) { p.move.send(-100); });
    // Order matters here: the foot has to leave the sensor at -100 before returning to 0, or no
    // edge arises and the height counter stays unreferenced. Pressure control is not switched on,
    // so the measurement is seen to run while positioning as well.
    step(3);
    fromPanel([&](Panel& p) { p.move.send(0); });
    step(3);
    fromPanel([&](Panel& p) { p.move.send(-300); });  // 2.9 mm above 1 mm of fabric
    step(3);
    EXPECT_NEAR(pressure_->getMeasurement().distance, 2.9, 0.15);
    // Position comes from the stepper's steps and distance from the height counter. They agree
    // while the foot hangs free: 10.5 - 300 / 39.5 = 2.9 mm.
    EXPECT_NEAR(pressure_->getMeasurement().position, stepper().stepsToMm(-300), 1e-4);
    EXPECT_FALSE(pressure_->getMeasurement().positionInvalid);
    // Below the fabric the foot rests on it.
    fromPanel([&](Panel& p) { p.move.send(-600); });
    step(3);
    // Here the two part: step -600 corresponds to -4.69 mm, but the foot is stopped by the 1 mm of
    // fabric, and the distance shows the fabric's height.
    EXPECT_NEAR(pressure_->getMeasurement().distance, 1.0, 0.15);
    machine_->setItem("FabricThickness_In", 4.0);
    // No move is requested; thicker fabric alone lifts the resting foot, and the measurement
    // follows within the ticks.
    step(3);
    EXPECT_NEAR(pressure_->getMeasurement().distance, 4.0, 0.15);
    auto published = PARI::CMsgPARParameterChanged::getCurrentParameter(313);
    ASSERT_FALSE(published.isNull());
    EXPECT_NEAR(published->getValue(PARI::CParameter::TEMP, true)->asFloat(), 4.0, 0.15);
}

TEST_F(PressureControl, TheCalibrationScriptLeavesTheHandlerWhereTheEmulatedStepperStands) {
    testsupport::TempDir dir;
    // AppData is created beside "prog", the directory handed to the file factory. The factory is
    // installed before the control is configured and deleted again once the executer has been
    // terminated.
    std::filesystem::create_directory(dir.path() + "/AppData");
    dir.write("AppData/PFPStepperStrategies.xml", testsupport::authoredText("PFPStepperStrategies.xml"));
    FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(dir.path() + "/prog"));
    started();
    // The foot stands somewhere below the sensor, as after a run.
    fromPanel([&](Panel& p) { p.move.send(-500); });
    step(3);
    // The run must start away from step 0; otherwise the foot would already stand at the sensor
    // and the final checks could hold without any calibration movement.
    ASSERT_NEAR(emulatedSteps(), -500.0, 0.5);

    OMThread* scripts = threads_.thread("Scripts", 25);
    CMDI::CCmdExecuter* executer = nullptr;
    bool loaded = false;
    // The executer is created and given its script on the Scripts thread, apart from the threads
    // of the control and the panel that the script's commands have to reach.
    threads_.runOn(scripts, [&] {
        executer = new CMDI::CCmdExecuter(nullptr);
        loaded = executer->loadString(testsupport::authoredText("../startupscripts/_action_calibratepfphandler.xml"));
    });
    ASSERT_TRUE(loaded);
    ScriptClient client;
    testsupport::TraceCapture trace;
    executer->run(&client, false);
    for (int i = 0; i < 4; ++i) threads_.drain();
    step(3);
    // One success is the sign that the script ran to its end; the trace is printed otherwise, to
    // show how far it came.
    EXPECT_EQ(client.successes, 1) << trace.text();
    executer->terminate();
    threads_.drain();
    FSAI::IAbstractFactory::deleteInstance();

    // The sensor switched at step 0; the ramp-down's steps came as the offset.
    int32_t steps = 0;
    EXPECT_TRUE(stepper().getPositionSteps(steps));
    // The foot approaches the sensor from below and needs some steps to stop after it switches, so
    // the final position is at or above 0. Its exact value depends on the ramp and is compared
    // with the emulated stepper instead.
    EXPECT_GE(steps, 0);
    EXPECT_NEAR(emulatedSteps(), steps, 0.5);
    // Coming up from -500 also gives the over-lift sensor its rising edge, so the same run
    // references the height counter.
    EXPECT_TRUE(pressure_->getMeasure().getPosition()->isReferenced());
}

}  // namespace pfpng1_tests
