// The tension stepper handler and the dynamic tension with their authored
// configuration, on the authored emulated machine with the main drive and its
// windows, all on a manual tick.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "cmdi/ccmdexecuter.h"
#include "cmdi/cmdiregistration.h"
#include "msgi/cmsgvalue.h"
#include "npxi/cmsgnpxmovetopositionmm.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cparametereepromarchive.h"
#include "pari/cvariant.h"
#include "pari/iparamsetstore.h"
#include "pfe/cexpression.h"
#include "seri/icomplextype.h"
#include "support/poolcheck.h"
#include "support/stepperaxis.h"
#include "support/textstore.h"
#include "support/threadrunner.h"
#include "support/tracecapture.h"
#include "symi/cconfirmationtoken.h"
#include "ttai/cmsgttaresetnotension.h"
#include "ttai/cmsgttasetnotension.h"
#include "ttai/cmsgttasettension.h"
#include "ttai/cmsgttasteppermovetoposition.h"
#include "ttai/cmsgttasteppermovetoregulatorposition.h"
#include "ttai/cmsgttasteppermovetotension.h"
#include "ttai/cmsgttastepperstatechanged.h"
#include "ttai/cmsgttastepperstrategy.h"
#include "ttai/ttairegistration.h"
#include "ttang1/cdynamicthreadtension.h"
#include "ttang1/cthreadhandler.h"
#include "ttang1/ctracetension.h"
#include "ttang1/cttahandler.h"
#include "ttang1/ttang1trace.h"
#include "ums/cdrive.h"
#include "ums/cwindowencodermanager.h"
#include "umsi/cmsgumsdrivestate.h"
#include "umsi/cmsgumspositionsetminwindowtime.h"
#include "umsi/cmsgumspositionwindowreached.h"

namespace ttang1_tests {

using namespace TTANG1;

namespace {

// The sewing controller, the needle axis, the host and the main drive's listeners.
class Sewer : public TTAI::CMsgTTAStepperStateChanged::CMsgTTAStepperStateChangedReceiver,
              public UMSI::CMsgUMSPositionSetMinWindowTime::CMsgUMSPositionSetMinWindowTimeReceiver {
public:
    void onMsgTTAStepperStateChanged(const TTAI::CMsgTTAStepperStateChanged& m) override {
        states.add(m.getPositionSteps().value_or(kNull));
        levels.add(m.getTensionState());
    }
    void onMsgUMSPositionSetMinWindowTime(const UMSI::CMsgUMSPositionSetMinWindowTime& m) override {
        if (m.getWindowName() == "TTA_DynamicAdjustment") minTimes.add(m.getMinTimeUs());
    }
    static constexpr int32_t kNull = -99999;
    msgitest::Log<int32_t> states;
    msgitest::Log<int32_t> levels;
    msgitest::Log<uint32_t> minTimes;
    PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender parameter;
    PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender request;
    NPXI::CMsgNPXMoveToPositionMm::CMsgNPXMoveToPositionMmSender needle;
    MSGI::CMsgValue::CMsgValueSender value;
    TTAI::CMsgTTAStepperMoveToPosition::CMsgTTAStepperMoveToPositionSender position;
    TTAI::CMsgTTAStepperMoveToTension::CMsgTTAStepperMoveToTensionSender tension;
    TTAI::CMsgTTAStepperMoveToRegulatorPosition::CMsgTTAStepperMoveToRegulatorPositionSender regulator;
    TTAI::CMsgTTASetTension::CMsgTTASetTensionSender level;
    TTAI::CMsgTTASetNoTension::CMsgTTASetNoTensionSender noTension;
    TTAI::CMsgTTAResetNoTension::CMsgTTAResetNoTensionSender reset;
    TTAI::CMsgTTAStepperStrategy::CMsgTTAStepperStrategySender strategy;
};

// Who hears which thread: the announcements of the current thread (502) and of its description
// (505), as "id=value".
class ThreadListener : public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver {
public:
    ThreadListener() {
        subscribe(502);
        subscribe(505);
    }
    void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& m) override {
        const PARI::CVariant* value = m.getParameter()->getValue(PARI::CParameter::TEMP, true);
        heard.add(std::to_string(m.getParameter()->getId()) + "=" + (value != nullptr ? value->asString() : ""));
    }
    msgitest::Log<std::string> heard;
};

// The authored groups, and what is stored, kept as its text for the next load.
class KeepingStore : public testsupport::TextStore {
public:
    KeepingStore() : TextStore(kAuthored) {}
    using TextStore::storeObject;
    bool storeObject(SERI::IComplexType& object) override {
        texts[object.getClassName()] = testsupport::toXmlEnv(object);
        return true;
    }
};

class TensionStepper : public testsupport::StepperAxisTest {
protected:
    TensionStepper() : StepperAxisTest("stThreadTension", {.speedConversion = true}) {}
    void SetUp() override {
        testsupport::FrameworkHarness::setPoolCheck(&testsupport::poolsOtherThanParameters);
        PARI::IParamSetStore::setInstance(&store_);
        StepperAxisTest::SetUp();
        if (HasFatalFailure()) return;
        tta_ = threads_.thread("TTA", 1);
        user_ = threads_.thread("SWC", 13);
        threads_.runOn(user_, [&] { peer_ = std::make_unique<Sewer>(); });
        threads_.drain();
        // The machine controller's group publishes the step adjustment.
        publish(257, new PARI::CVariant(int32_t{0}));
    }
    void TearDown() override {
        threads_.runOn(tta_, [&] {
            threadHandler_.reset();
            dynamic_.reset();
            handler_.reset();
        });
        threads_.runOn(user_, [&] { peer_.reset(); });
        StepperAxisTest::TearDown();
        PARI::IParamSetStore::setInstance(nullptr);
    }
    SYMI::CConfirmationTokenPtr phaseToken() {
        return SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&phase_));
    }
    void on(testsupport::FunctionRef fn) {
        threads_.runOn(tta_, fn);
        threads_.drain();
    }
    void fromUser(const std::function<void(Sewer&)>& fn) {
        threads_.runOn(user_, [&] { fn(*peer_); });
        threads_.drain();
    }
    void publish(int32_t id, PARI::CVariant* value) {
        fromUser([&](Sewer& p) {
            p.parameter.send(
                MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(static_cast<uint16_t>(id), value)));
        });
    }
    void requestTension(float tension) {
        fromUser([&](Sewer& p) {
            p.request.send(MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(300, new PARI::CVariant(tension))));
        });
    }
    void step(int n) { machine_->step(n); }
    // Handler, dynamic tension and thread handler as the manager builds and configures them.
    void configure() {
        on([&] {
            handler_ = std::make_unique<CTTAHandler>(tta_);
            dynamic_ = std::make_unique<CDynamicThreadTension>(handler_.get());
            threadHandler_ = std::make_unique<CThreadHandler>(&store_);
            threadHandler_->setGroup(&handler_->getPacker());
            ASSERT_TRUE(handler_->readConfiguration(&store_));
            ASSERT_TRUE(dynamic_->readConfiguration(&store_));
        });
    }
    void calibrated() {
        configure();
        on([&] { handler_->calibrate(phaseToken()); });
        step(60);
        ASSERT_EQ(phase_.done, 1);
        // The minimum tension (0.05) was asked for before: the calibration ends there.
        ASSERT_EQ(peer_->states.values().back(), 80);
    }
    std::vector<int32_t> statesSince(size_t from) {
        std::vector<int32_t> all = peer_->states.values();
        return std::vector<int32_t>(all.begin() + static_cast<long>(std::min(from, all.size())), all.end());
    }

    OMThread* tta_ = nullptr;
    OMThread* user_ = nullptr;
    testsupport::PhaseCount phase_;
    KeepingStore store_;
    std::unique_ptr<Sewer> peer_;
    std::unique_ptr<CTTAHandler> handler_;
    std::unique_ptr<CDynamicThreadTension> dynamic_;
    std::unique_ptr<CThreadHandler> threadHandler_;
};

}  // namespace

TEST_F(TensionStepper, ThePhaseIsConfirmedWhenTheCalibrationHasRunAndStepsMatchTheEmulatedStepper) {
    configure();
    EXPECT_EQ(peer_->states.values(), std::vector<int32_t>{Sewer::kNull});
    EXPECT_EQ(handler_->getRange().getMax(), 1600);
    // The two consumers share the phase's token; the thread handler releases its copy at once.
    int confirmedAtOnce = -1;
    on([&] {
        SYMI::CConfirmationTokenPtr phase = phaseToken();
        handler_->calibrate(phase);
        threadHandler_->calibrate(phase);
        phase.release();
        confirmedAtOnce = phase_.done;
    });
    EXPECT_EQ(confirmedAtOnce, 0);
    step(60);
    EXPECT_EQ(phase_.done, 1);
    EXPECT_EQ(phase_.failed, 0);
    // The minimum tension (0.05, 80 steps) was asked for before the calibration.
    EXPECT_EQ(peer_->states.values().back(), 80);
    EXPECT_NEAR(emulatedSteps(), handler_->getPosition(), 0.5);
    // The thread "Standard" was loaded and announced.
    auto description = PARI::CMsgPARParameterChanged::getCurrentParameter(505);
    ASSERT_FALSE(description.isNull());
    EXPECT_EQ(description->getValue(PARI::CParameter::TEMP, true)->asString(), "Standard");
}

// The current thread is announced by the thread handler alone, once its set has loaded: a thread
// without a stored set announces nothing and the standard thread stays; a stored one is
// announced once, after its parameters.
TEST_F(TensionStepper, AThreadIsAnnouncedOnceItsSetLoadsAndAnUnknownOneNotAtAll) {
    std::unique_ptr<ThreadListener> listener;
    threads_.runOn(user_, [&] { listener = std::make_unique<ThreadListener>(); });
    configure();
    // The group publishes the thread it stores (and an empty description).
    EXPECT_EQ(listener->heard.values(), (std::vector<std::string>{"502=Standard", "505="}));
    listener->heard.clear();
    testsupport::TraceCapture trace;
    on([&] { threadHandler_->calibrate(phaseToken()); });
    // The calibrate phase loads that thread.
    EXPECT_EQ(listener->heard.values(), std::vector<std::string>{"505=Standard"});
    EXPECT_FALSE(trace.contains("not stored"));
    const auto request = [&](const char* thread) {
        listener->heard.clear();
        fromUser([&](Sewer& p) {
            p.request.send(MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(502, new PARI::CVariant(thread))));
        });
    };
    request("Silk");
    EXPECT_EQ(listener->heard.values(), std::vector<std::string>{});
    auto current = PARI::CMsgPARParameterChanged::getCurrentParameter(502);
    ASSERT_FALSE(current.isNull());
    EXPECT_EQ(current->getValue(PARI::CParameter::TEMP, true)->asString(), "Standard");
    request("Standard");
    EXPECT_EQ(listener->heard.values(), (std::vector<std::string>{"505=Standard", "502=Standard"}));
    threads_.runOn(user_, [&] { listener.reset(); });
    PARI::CParameterEEPromArchive::destroyInstance();
}

// The chosen thread is stored with its group: the next start publishes it with the group and the
// calibrate phase loads its set. A thread without a stored set is not stored.
TEST_F(TensionStepper, TheChosenThreadIsStoredAndLoadedAgainAtTheNextStart) {
    std::string silk = testsupport::authoredText("TTA_THREAD_Standard1.xml");
    for (std::size_t at = silk.find("Standard"); at != std::string::npos; at = silk.find("Standard", at))
        silk.replace(at, 8, "Silk");
    store_.texts["TTA_THREAD_Silk"] = silk;
    std::unique_ptr<ThreadListener> listener;
    threads_.runOn(user_, [&] { listener = std::make_unique<ThreadListener>(); });
    configure();
    on([&] { threadHandler_->calibrate(phaseToken()); });
    const auto request = [&](const char* thread) {
        listener->heard.clear();
        fromUser([&](Sewer& p) {
            p.request.send(MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(502, new PARI::CVariant(thread))));
        });
    };
    request("Velvet");
    EXPECT_EQ(store_.texts.count("TTA"), 0u);
    request("Silk");
    EXPECT_EQ(listener->heard.values(), (std::vector<std::string>{"505=Silk", "502=Silk"}));
    ASSERT_EQ(store_.texts.count("TTA"), 1u);

    // The next start, with no archive of the run before: only the stored group knows the thread.
    on([&] {
        threadHandler_.reset();
        dynamic_.reset();
        handler_.reset();
    });
    PARI::CParameterEEPromArchive::destroyInstance();
    listener->heard.clear();
    configure();
    EXPECT_EQ(listener->heard.values(), (std::vector<std::string>{"502=Silk", "505="}));
    on([&] { threadHandler_->calibrate(phaseToken()); });
    EXPECT_EQ(listener->heard.values(), (std::vector<std::string>{"502=Silk", "505=", "505=Silk"}));
    threads_.runOn(user_, [&] { listener.reset(); });
    PARI::CParameterEEPromArchive::destroyInstance();
}

TEST_F(TensionStepper, ACalibrationChangePublishesTheCurvesOfTheStoredMapping) {
    configure();
    ASSERT_NE(handler_->getTensionTrace(), nullptr);
    publish(428, new PARI::CVariant(int32_t{900}));  // higher tension steps
    step(60);
    for (int32_t id : {627, 628}) {
        auto curve = PARI::CMsgPARParameterChanged::getCurrentParameter(id);
        ASSERT_FALSE(curve.isNull()) << id;
        const std::vector<double>& steps = curve->getValue(PARI::CParameter::TEMP, true)->getDoubleVector();
        ASSERT_EQ(steps.size(), 41u) << id;
        // The curve rises over the range of the stepper (0 to 1600).
        EXPECT_GE(steps.front(), 0) << id;
        EXPECT_LE(steps.back(), 1600) << id;
        EXPECT_LT(steps.front(), steps.back()) << id;
        for (size_t i = 1; i < steps.size(); ++i) EXPECT_GE(steps[i], steps[i - 1]) << id << " " << i;
    }
}

TEST_F(TensionStepper, ARequestedTensionPutsTheStepperOnItsMappedPositionLoweringFromBelow) {
    calibrated();
    requestTension(0.45f);
    step(20);
    EXPECT_EQ(handler_->getPosition(), 720);
    EXPECT_NEAR(emulatedSteps(), 720.0, 0.5);
    EXPECT_NEAR(machine_->top("TTAMotorAxis_Out")->getValue(), 1.8, 1e-3);  // turns
    // Lowering: first 32 steps below the target, then up to it.
    size_t from = peer_->states.size();
    requestTension(0.3f);
    step(20);
    EXPECT_EQ(statesSince(from), (std::vector<int32_t>{448, 480}));
    EXPECT_NEAR(emulatedSteps(), 480.0, 0.5);
    // Raising moves straight there; below the minimum tension (0.05) the minimum counts.
    from = peer_->states.size();
    requestTension(0.6f);
    step(20);
    EXPECT_EQ(statesSince(from), std::vector<int32_t>{960});
    requestTension(0.01f);
    step(20);
    EXPECT_EQ(handler_->getPosition(), 80);
}

// The mapping runs through the three calibration points (the dial at 2, 5 and 8); without service
// step offsets it is the straight line of 160 steps a dial unit. An offset, set as the calibration
// page's + and - set it, moves its point and the stepper with it, and draws the service curve off
// the factory curve there; an offset beyond its range goes no further than the range's end.
TEST_F(TensionStepper, TheServiceStepOffsetsMoveTheStepperAndTheServiceCurveOffTheFactoryCurve) {
    calibrated();
    const auto stepsFor = [&](double tension) {
        fromUser([&](Sewer& p) { p.tension.send(tension); });
        step(20);
        return handler_->getPosition();
    };
    struct Line {
        double tension;
        int32_t steps;
    };
    // A tension beyond 0..1, as a host may send it, stops at the stepper's range.
    for (const Line& c : {Line{0.0, 0}, Line{0.05, 80}, Line{0.2, 320}, Line{0.4, 640}, Line{0.45, 720}, Line{0.5, 800},
                          Line{0.8, 1280}, Line{1e9, 1600}, Line{-1.0, 0}, Line{1.0, 1600}})
        EXPECT_EQ(stepsFor(c.tension), c.steps) << c.tension;

    const auto curve = [](int32_t id) {
        auto p = PARI::CMsgPARParameterChanged::getCurrentParameter(id);
        return p.isNull() ? std::vector<double>{} : p->getValue(PARI::CParameter::TEMP, true)->getDoubleVector();
    };
    const auto setOffset = [&](int32_t id, int32_t value) {
        fromUser([&](Sewer& p) {
            p.request.send(MMU::CRcPtrConst<PARI::CParameter>(
                new PARI::CParameter(static_cast<uint16_t>(id), new PARI::CVariant(value))));
        });
        step(60);  // the curves follow half a second after the change
    };
    struct Offset {
        int32_t id, value;
        float tension;
        int32_t steps, factory;
        size_t sample;  // of the curves, a quarter dial unit apart
    };
    for (const Offset& c : {Offset{630, 40, 0.2f, 360, 320, 8}, Offset{629, -30, 0.5f, 770, 800, 20},
                            Offset{632, 160, 0.8f, 1440, 1280, 32}, Offset{632, 500, 0.8f, 1440, 1280, 32},
                            Offset{632, -500, 0.8f, 1120, 1280, 32}}) {
        SCOPED_TRACE(std::to_string(c.id) + "=" + std::to_string(c.value));
        setOffset(c.id, c.value);
        requestTension(c.tension);
        step(20);
        EXPECT_EQ(handler_->getPosition(), c.steps);
        EXPECT_NEAR(emulatedSteps(), c.steps, 0.5);
        const std::vector<double> service = curve(628), factory = curve(627);
        ASSERT_EQ(service.size(), 41u);
        ASSERT_EQ(factory.size(), 41u);
        EXPECT_EQ(service[c.sample], c.steps);
        EXPECT_EQ(factory[c.sample], c.factory);
    }
}

TEST_F(TensionStepper, PositionRequestsAreClampedAndAnUnchangedOneOnlyAnnounces) {
    calibrated();
    struct Case {
        int32_t request;
        std::vector<int32_t> states;
    };
    for (const Case& c : {Case{2000, {1600}}, Case{1600, {1600}}, Case{-50, {0}}, Case{300, {300}}}) {
        const size_t from = peer_->states.size();
        fromUser([&](Sewer& p) { p.position.send(c.request); });
        step(20);
        EXPECT_EQ(statesSince(from), c.states) << c.request;
    }
    EXPECT_NEAR(emulatedSteps(), 300.0, 0.5);
    // A tension by message: 0.2 x 1600, no hysteresis.
    const size_t from = peer_->states.size();
    fromUser([&](Sewer& p) { p.tension.send(0.2); });
    step(20);
    EXPECT_EQ(statesSince(from), std::vector<int32_t>{320});
}

TEST_F(TensionStepper, TheLevelsFixTheTensionUntilItIsRegulatedAgain) {
    calibrated();
    requestTension(0.45f);
    step(20);
    testsupport::TraceCapture capture;
    struct Case {
        const char* name;
        std::function<void(Sewer&)> send;
        int32_t position, level;
    };
    const std::vector<Case> cases{
        {"level 0", [](Sewer& p) { p.level.send(0); }, 0, 0},
        {"level 10", [](Sewer& p) { p.level.send(10); }, 1600, 10},
        {"reset", [](Sewer& p) { p.reset.send(); }, 720, -1},
        {"no tension", [](Sewer& p) { p.noTension.send(); }, 0, 10},
        {"level -1", [](Sewer& p) { p.level.send(-1); }, 720, -1},
        {"level 7 ignored", [](Sewer& p) { p.level.send(7); }, 720, -1},
    };
    for (const Case& c : cases) {
        fromUser(c.send);
        step(20);
        EXPECT_EQ(handler_->getPosition(), c.position) << c.name;
        EXPECT_EQ(handler_->getTensionState(), c.level) << c.name;
    }
    EXPECT_EQ(peer_->levels.values().back(), -1);
    EXPECT_TRUE(capture.contains("CMsgTTASetTension: level 7 unknown, ignored"));
    // While no tension is in force a new request is kept and applied when regulated again.
    fromUser([](Sewer& p) { p.noTension.send(); });
    requestTension(0.5f);
    step(20);
    EXPECT_EQ(handler_->getPosition(), 0);
    fromUser([](Sewer& p) { p.reset.send(); });
    step(20);
    EXPECT_EQ(handler_->getPosition(), 800);
}

TEST_F(TensionStepper, TheRegulatorPositionAndTheStrategyByName) {
    calibrated();
    // The calibrated lower end of the range, when published, is the regulator position.
    publish(375, new PARI::CVariant(int32_t{200}));
    fromUser([](Sewer& p) { p.regulator.send(); });
    step(20);
    EXPECT_EQ(handler_->getPosition(), 200);
    // Dynamic tension is on: the dynamic ramp is the current one; an unknown name keeps it.
    EXPECT_EQ(handler_->getCurrentStrategy()->getStrategyName(), "Dynamic");
    fromUser([](Sewer& p) { p.strategy.send("Calibrate"); });
    EXPECT_EQ(handler_->getCurrentStrategy()->getStrategyName(), "Calibrate");
    fromUser([](Sewer& p) { p.strategy.send("NoSuchRamp"); });
    EXPECT_EQ(handler_->getCurrentStrategy()->getStrategyName(), "Dynamic");
    publish(670, new PARI::CVariant(false));
    EXPECT_EQ(handler_->getCurrentStrategy()->getStrategyName(), "Static");
}

TEST_F(TensionStepper, WhileSewingEveryStitchGetsTheOffsetOfItsSidewaysPath) {
    calibrated();
    dynamicTrace.source().setThreshold(TCSI::TL_INFO);
    testsupport::TraceCapture capture;
    requestTension(0.45f);
    step(20);
    threads_.runOn(ums_, [&] { mainDrive_->drive().setSpeed(600, 0); });
    struct Case {
        const char* name;
        float actual, last, next;
        const char* trace;
        int32_t position;
    };
    for (const Case& c : {Case{"straight", 0.0f, 0.0f, 0.0f, "Set Tension: 0.45 Offset: 0 ", 720},
                          Case{"zigzag 4 mm", 2.0f, -2.0f, -2.0f, "Set Tension: 0.45 Offset: -0.05 ", 640}}) {
        SCOPED_TRACE(c.name);
        fromUser([&](Sewer& p) { p.needle.send(c.actual, 0, c.last, c.next); });
        capture.clear();
        step(200);  // ten stitches at 600 rpm
        EXPECT_GE(capture.count(c.trace), 5);
        EXPECT_GE(capture.count("SetTensionTime: "), 5);
        EXPECT_EQ(handler_->getPosition(), c.position);
        EXPECT_NEAR(emulatedSteps(), c.position, 0.5);
    }
    EXPECT_FALSE(peer_->minTimes.values().empty());
    dynamicTrace.source().resetThreshold();
}

}  // namespace ttang1_tests

namespace ttang1_tests {

namespace {

struct ScriptOutcome : CMDI::CCmdExecuter::ICmdExecuterCB {
    void onFailed() override { ++failures; }
    void onSuccessful() override { ++successes; }
    std::atomic<int> successes{0};
    std::atomic<int> failures{0};
};

}  // namespace

// A script pushes the calibrated stepper's position, moves it and pops it: the stepper is back
// where it stood, and the emulated stepper with it.
TEST_F(TensionStepper, AScriptsPopReturnsTheStepperToThePushedPosition) {
    calibrated();
    static const bool registered = [] {
        CMDI::registerCreators();
        TTAI::registerCreators();
        return true;
    }();
    (void)registered;
    OMThread* scripts = threads_.thread("Scripts", 25);
    ScriptOutcome outcome;
    CMDI::CCmdExecuter* executer = nullptr;
    const std::string script =
        "<root><CCmdComposite><Commands><Element v=\"CCmdTTAStepperPushPosition\"></Element>"
        "<Element v=\"CCmdTTAStepperMoveToPosition\"><PositionSteps>400</PositionSteps></Element>"
        "<Element v=\"CCmdTTAStepperPopPosition\"></Element></Commands></CCmdComposite></root>";
    const size_t from = peer_->states.size();
    threads_.runOn(scripts, [&] {
        executer = new CMDI::CCmdExecuter(nullptr);
        ASSERT_TRUE(executer->loadString(script));
        executer->run(&outcome, false);
    });
    threads_.drain();
    for (int i = 0; i < 100 && outcome.successes + outcome.failures == 0; ++i) step(5);
    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(statesSince(from), (std::vector<int32_t>{400, 80}));
    on([&] { EXPECT_EQ(handler_->getPosition(), 80); });
    EXPECT_NEAR(emulatedSteps(), 80, 0.5);
    threads_.runOn(scripts, [&] { executer->terminate(); });
    threads_.drain();
}

}  // namespace ttang1_tests
