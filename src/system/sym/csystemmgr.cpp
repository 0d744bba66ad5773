/*
 * Takes the registered managers through start-up, run modes and shutdown, phase by phase and,
 * apart from the start of a run mode, one confirmed step at a time. Requests arrive as events for
 * the statechart built here: an evSYMDone moves the cursor of the shared runner list and steps the
 * next runner, or begins the next phase when the list is through. Terminate requests lead into two
 * backward passes over the list. createInstance must come before run, which announces that
 * registration is complete, waits for the end flag and enforces the shutdown limit.
 */
#include "sym/csystemmgr.h"

#include <algorithm>

#include "bti/itypedwriter.h"
#include "framework/ommainthread.h"
#include "platform/clock.h"
#include "platform/eventflag.h"
#include "sym/csubsystemlist.h"
#include "sym/csubsystemrunner.h"
#include "sym/symevents.h"
#include "sym/elapsedms.h"
#include "sym/symtrace.h"
#include "symi/erunmodes.h"
#include "symi/ichangerunmodecb.h"
#include "symi/isubsystemmgr.h"
#include "fatal/assertionfailed.h"
#include "tcsi/itracecontroller.h"
#include "tcsi/ctracesource.h"
#include "thm/cthreadmgr.h"
#include "thmi/ithreadowner.h"
#include "ver/cversioninfo.h"

namespace SYM {

namespace {

std::atomic<CSystemMGR*> gInstance{nullptr};
std::atomic<platform::EventFlag*> gEndFlag{nullptr};
std::atomic<uint64_t> gTerminateRequested{0};  // counter time of the first request, 0: none
std::atomic<bool> gLastRunFatal{false};
std::atomic<CSystemMGR::RunModeSetHook> gRunModeSetHook{nullptr};
std::atomic<CSystemMGR::TerminationHook> gTerminationHook{nullptr};
std::atomic<CSystemMGR::PauseHook> gPauseHook{nullptr};

// The system manager's phase banners and its warnings about the run are
// written whatever the threshold.
void traceAlways(int32_t level, int32_t category, const std::string& text) {
    TCSI::CTraceWriterPtr writer = trace.source().getTraceWriter(level, category);
    if (BTI::ITypedWriter* w = writer.get()) *w << text;
}

void noteTerminateRequest() {
    uint64_t expected = 0;
    // Stores the time only while the value is still 0, so the first request counts: with requests
    // at 100 and 250 it stays 100, and repeating a request cannot put off the shutdown limit
    // checked in run().
    gTerminateRequested.compare_exchange_strong(expected, platform::clock::counter());
}

// Gives the name for the duration trace. Null marks a state that is not timed, and setPhase uses
// it both to skip the line and to leave phaseStart_ alone.
const char* phaseName(CSystemMGR::EState state) {
    switch (state) {
        case CSystemMGR::CreatingSubSystems:
            return "CreatingSubSystems";
        case CSystemMGR::ResolvingRelations:
            return "ResolvingRelations";
        case CSystemMGR::ReadingConfiguration:
            return "ReadingConfigurations";
        case CSystemMGR::Initializing:
            return "Initializing";
        case CSystemMGR::Calibrating:
            return "Calibrating";
        case CSystemMGR::Postcalibrating:
            return "PostCalibrating";
        case CSystemMGR::SettingRunMode:
            return "EnteringRunMode";
        case CSystemMGR::PrepareModeChange:
            return "PreparingModeChange";
        default:
            return nullptr;
    }
}

}  // namespace

void CSystemMGR::createInstance() {
    TQX_CHECK(gInstance.load() == nullptr);
    // The flag of a previous run is kept until now and replaced here, before the new manager
    // exists that will signal it.
    delete gEndFlag.exchange(new platform::EventFlag());
    gTerminateRequested.store(0);
    gLastRunFatal.store(false);
    auto* manager = new CSystemMGR();
    gInstance.store(manager);
    publish(manager);
    // The chart starts only after the instance is stored and published, so a callback from it
    // already finds the manager.
    manager->startBehavior();
}

CSystemMGR* CSystemMGR::instance() {
    CSystemMGR* manager = gInstance.load();
    TQX_CHECK(manager != nullptr);
    return manager;
}

CSystemMGR* CSystemMGR::findInstance() { return gInstance.load(); }

bool CSystemMGR::lastRunHadFatalError() { return gLastRunFatal.load(); }

void CSystemMGR::setRunModeSetHook(RunModeSetHook hook) { gRunModeSetHook.store(hook); }

void CSystemMGR::setTerminationHook(TerminationHook hook) { gTerminationHook.store(hook); }

void CSystemMGR::setPauseHook(PauseHook hook) { gPauseHook.store(hook); }

CSystemMGR::CSystemMGR()
    : OMReactive(nullptr),
      version_(std::make_unique<VER::CVersionInfo>(VER::CVersionInfo::application())),
      runners_(std::make_unique<CSubSystemList>()) {
    buildStatechart();
}

CSystemMGR::~CSystemMGR() { setRootState(nullptr); }

void CSystemMGR::buildStatechart() {
    using C = CSystemMGR;
    using State = OMStatechartOf<C>::State;
    // A tag of 0 is a real terminate request; any other tag is the delay in milliseconds of a
    // fallback request.
    auto untagged = [](C&, evSYMTerminate& e) { return e.getTag() == 0; };
    auto pending = [](C& o) { return o.terminatePending_; };
    auto stepCurrentRunner = [](C& o) { o.stepCurrent(); };
    // The lambdas capture by value, because the chart calls them long after this function has
    // returned.
    auto phase = [](EState state, const char* banner) {
        return [state, banner](C& o) { o.beginPhase(state, banner); };
    };
    auto entered = [](EState state) { return [state](C& o) { o.setPhase(state); }; };

    auto waitFirst = chart_.leaf("WaitOnFirstSubSystemRegister").tag(WaitOnFirstSubSystemRegister);
    auto waitRegister =
        chart_.leaf("WaitOnSubSystemRegister").tag(WaitOnSubSystemRegister).entry(entered(WaitOnSubSystemRegister));
    // Every state from the first step to the run mode and its changes.
    auto booting = chart_.orState("BootingSubSystems");
    auto creating = chart_.leaf("CreatingSubSystems", booting)
                        .tag(CreatingSubSystems)
                        .entry(phase(CreatingSubSystems, "***** Create SubSystem *****"));
    auto resolving =
        chart_.leaf("ResolvingRelations", booting).tag(ResolvingRelations).entry(&C::enterResolvingRelations);
    auto reading = chart_.leaf("ReadingConfiguration", booting)
                       .tag(ReadingConfiguration)
                       .entry(phase(ReadingConfiguration, "**** Read Configuration ****"));
    auto initializing = chart_.leaf("Initializing", booting)
                            .tag(Initializing)
                            .entry(phase(Initializing, "******** Initialize ********"));
    auto calibrating =
        chart_.leaf("Calibrating", booting).tag(Calibrating).entry(phase(Calibrating, "******** Calibrate *********"));
    auto postcalibrating = chart_.leaf("Postcalibrating", booting)
                               .tag(Postcalibrating)
                               .entry(phase(Postcalibrating, "**** PostCalibrate ***"));
    auto started = chart_.leaf("Started", booting).tag(Started).entry(&C::enterStarted);
    auto settingRunMode = chart_.leaf("SettingRunMode", booting).tag(SettingRunMode).entry(&C::enterSettingRunMode);
    auto runModeSet = chart_.leaf("RunModeSet", booting).tag(RunModeSet).entry(&C::enterRunModeSet);
    auto prepareModeChange =
        chart_.leaf("PrepareModeChange", booting).tag(PrepareModeChange).entry(&C::enterPrepareModeChange);
    auto fatal = chart_.leaf("FatalErrorOccured").tag(FatalErrorOccured).entry(&C::enterFatalErrorOccured);
    auto terminate = chart_.orState("Terminate").entry(&C::enterTerminate);
    auto prepareTermination = chart_.leaf("PrepareTermination", terminate).tag(PrepareTermination).entry([](C& o) {
        o.setPhase(PrepareTermination);
        // The first of two backward passes: with A, B and C, termination is prepared in C, B, A,
        // and enterTerminating repeats that order. A manager is thus taken down before those it
        // declared a relation to.
        o.runners_->toLast();
        o.runners_->getCurrent()->requestTermination();
    });
    auto terminating = chart_.leaf("Terminating", terminate).tag(Terminating).entry(&C::enterTerminating);
    auto pause = chart_.leaf("Pause", terminate).tag(Pause).entry(&C::enterPause).timeout(kPauseMs);
    auto ended = chart_.finalState("Ended").tag(Ended).entry(&C::enterEnded);

    // Registration.
    chart_.on<evSYMRegisterSubSystem>(waitFirst).action(&C::firstRegistration).to(waitRegister);
    chart_.on<evSYMRegisterSubSystem>(waitRegister).action([](C& o, evSYMRegisterSubSystem& e) {
        o.addRunner(e.manager);
    });
    // The announcement can arrive before any registration, so both waiting states handle it; the
    // guarded row for the empty list has to come first.
    for (const State& waiting : {waitFirst, waitRegister}) {
        chart_.on<evSYMSubSystemsRegistered>(waiting)
            .guard([](C& o) { return o.runners_->isEmpty(); })
            .action(&C::noSubSystem)
            .to(fatal);
        chart_.on<evSYMSubSystemsRegistered>(waiting).to(creating);
    }

    // The phases: each confirmation steps the next runner, or begins the next
    // phase. A terminate request taken during a step ends the phase instead.
    for (const State& step : {creating, resolving, reading, initializing, calibrating, postcalibrating, settingRunMode,
                              prepareModeChange}) {
        // These rows stand ahead of the phases' own evSYMDone rows, so a pending termination wins
        // over stepping the next runner. If it comes while the first of three is being created,
        // the other two are still Registered and confirm both termination steps without calling
        // their managers.
        chart_.on<evSYMDone>(step).guard(pending).to(terminate);
    }
    // toNextRunner moves the cursor as a side effect of being asked. When it returns false the
    // list is through and the row below starts the next phase.
    chart_.on<evSYMDone>(creating).guard(&C::toNextRunner).action(stepCurrentRunner);
    chart_.on<evSYMDone>(creating).to(resolving);
    // A relation moves its manager ahead of the current runner while that one is still resolving;
    // the next confirmation then picks the first unresolved runner, which may be the one just
    // moved.
    chart_.on<evSYMResolveRelation>(resolving).action(
        [](C& o, evSYMResolveRelation& e) { o.runners_->resolveRelation(e.manager); });
    chart_.on<evSYMDone>(resolving).guard([](C& o) { return o.runners_->toFirstUnresolved(); }).action([](C& o) {
        o.stepCurrent();
        // Marked when its step is sent: if A needs B and B then needs A, A stands later and is
        // resolved, which resolveRelation treats as fatal.
        o.runners_->markCurrentResolved();
    });
    chart_.on<evSYMDone>(resolving).action([](C& o) { o.relationsResolved_.store(true); }).to(reading);
    chart_.on<evSYMDone>(reading).guard(&C::toNextRunner).action(stepCurrentRunner);
    chart_.on<evSYMDone>(reading).to(initializing);
    chart_.on<evSYMDone>(initializing).guard(&C::toNextRunner).action(stepCurrentRunner);
    // The notices are queued before the entry of Calibrating sends the first step, so each manager
    // gets onSystemInitialized ahead of doCalibrate.
    chart_.on<evSYMDone>(initializing).action([](C& o) { o.runners_->notifySystemInitialized(); }).to(calibrating);
    chart_.on<evSYMDone>(calibrating).guard(&C::toNextRunner).action(stepCurrentRunner);
    chart_.on<evSYMDone>(calibrating).action([](C& o) { o.runners_->notifySystemCalibrated(); }).to(postcalibrating);
    chart_.on<evSYMDone>(postcalibrating).guard(&C::toNextRunner).action(stepCurrentRunner);
    chart_.on<evSYMDone>(postcalibrating).action([](C& o) { o.runners_->notifySystemCalibrated(); }).to(started);
    for (const State& step : {initializing, calibrating, postcalibrating}) {
        chart_.on<evSYMRegisterModeMaster>(step).action(&C::takeModeMaster);
    }

    // Run modes: only the mode master changes them.
    auto notFromMaster = [](C& o, evSYMChangeRunMode& e) { return !o.isFromMaster(e); };
    auto ignoreStranger = [](C&) {
        traceAlways(TCSI::TL_WARNING, TCSI::TC_DEFAULT, "a unregistered modemaster will be ignored...");
    };
    auto refuseChange = [](C& o, evSYMChangeRunMode& e) {
        // While a change is under way the master gets a refusal, but a request from somebody else
        // is fatal here; in Started and RunModeSet it is just ignored with a warning.
        TQX_CHECK(o.isFromMaster(e));
        o.modeMaster_->onChangeRefused();
    };
    chart_.on<evSYMChangeRunMode>(started).guard(notFromMaster).action(ignoreStranger);
    chart_.on<evSYMChangeRunMode>(started).action(&C::takeRunMode).to(settingRunMode);
    chart_.on<evSYMDone>(settingRunMode).guard(&C::toNextRunner).action([](C& o) {
        o.runners_->getCurrent()->enterRunMode(o.runMode_, o.subMode_);
    });
    chart_.on<evSYMDone>(settingRunMode).to(runModeSet);
    chart_.on<evSYMChangeRunMode>(settingRunMode).action(refuseChange);
    chart_.on<evSYMChangeRunMode>(runModeSet).guard(notFromMaster).action(ignoreStranger);
    chart_.on<evSYMChangeRunMode>(runModeSet)
        .action([](C& o, evSYMChangeRunMode& e) {
            o.takeRunMode(e);
            // enterRunModeSet restored the priority, so it is raised again for the change; the
            // next enterRunModeSet restores it.
            o.booster_.boost();
        })
        .to(prepareModeChange);
    // Preparation runs from the last runner to the first; SettingRunMode then enters the new mode
    // from first to last.
    chart_.on<evSYMDone>(prepareModeChange).guard(&C::toPreviousRunner).action([](C& o) {
        o.runners_->getCurrent()->prepareModeChange(o.runMode_, o.subMode_);
    });
    chart_.on<evSYMDone>(prepareModeChange).to(settingRunMode);
    chart_.on<evSYMChangeRunMode>(prepareModeChange).action(refuseChange);

    // Fatal errors and termination.
    chart_.on<evSYMFatalError>(booting).action(&C::fatalError).to(fatal);
    // In Started and RunModeSet no step awaits confirmation, so termination can begin at once.
    // These rows take precedence over the one for the enclosing BootingSubSystems state.
    chart_.on<evSYMTerminate>(started).guard(untagged).to(terminate);
    chart_.on<evSYMTerminate>(runModeSet).guard(untagged).action([](C& o) { o.booster_.boost(); }).to(terminate);
    // A step is under way: terminate once it has been confirmed, so that its
    // confirmation is not taken for a termination step.
    chart_.on<evSYMTerminate>(booting).guard(untagged).action([](C& o) { o.terminatePending_ = true; });
    // Nothing to take down.
    chart_.on<evSYMTerminate>(fatal)
        .guard([](C& o, evSYMTerminate& e) { return e.getTag() == 0 && o.runners_->isEmpty(); })
        .to(pause);
    // The row above skips both termination passes for an empty list, because PrepareTermination
    // calls getCurrent, which is fatal without a runner.
    chart_.on<evSYMTerminate>(fatal).guard(untagged).to(terminate);
    // Scheduled by enterFatalErrorOccured when a mode master exists and cancelled by
    // enterTerminate, so it fires only when no terminate request came within the grace time.
    chart_.onTimeout(fatalErrorTimeout_, fatal)
        .action([](C&) {
            traceAlways(TCSI::TL_ERROR, TCSI::TC_DEFAULT, "No terminate request after fatal error: terminating");
        })
        .to(terminate);
    chart_.on<evSYMDone>(prepareTermination).guard(&C::toPreviousRunner).action([](C& o) {
        o.runners_->getCurrent()->requestTermination();
    });
    chart_.on<evSYMDone>(prepareTermination).to(terminating);
    chart_.on<evSYMDone>(terminating).guard(&C::toPreviousRunner).action([](C& o) {
        o.runners_->getCurrent()->requestTermination();
    });
    chart_.on<evSYMDone>(terminating).to(pause);
    // A failed termination step is noted by the first row, and the run goes on.
    chart_.on<evSYMFatalError>(prepareTermination).guard(&C::failedStepToPreviousRunner).action([](C& o) {
        o.runners_->getCurrent()->requestTermination();
    });
    chart_.on<evSYMFatalError>(prepareTermination).to(terminating);
    chart_.on<evSYMFatalError>(terminating).guard(&C::failedStepToPreviousRunner).action([](C& o) {
        o.runners_->getCurrent()->requestTermination();
    });
    chart_.on<evSYMFatalError>(terminating).to(pause);
    chart_.onTimeout(pause).to(ended);

    // Whatever the state: a confirmation is taken; a tagged terminate request
    // arms the fallback; the fallback terminates a run that has not begun to.
    chart_.on<evSYMDone>(chart_.root());
    chart_.on<evSYMTerminate>(chart_.root())
        .guard([](C&, evSYMTerminate& e) { return e.getTag() != 0; })
        .action(&C::armFallback);
    auto fallbackTaken = [](C&) {
        traceAlways(TCSI::TL_WARNING, TCSI::TC_DEFAULT, "Termination request not taken: terminating");
        noteTerminateRequest();
    };
    chart_.onTimeout(fallbackTimeout_, started).action(fallbackTaken).to(terminate);
    chart_.onTimeout(fallbackTimeout_, runModeSet)
        .action([fallbackTaken](C& o) {
            fallbackTaken(o);
            o.booster_.boost();
        })
        .to(terminate);
    // While a step is under way the fallback does the same as an untagged request: it marks
    // termination as pending and leaves the ending to the step's confirmation.
    chart_.onTimeout(fallbackTimeout_, booting).action([fallbackTaken](C& o) {
        fallbackTaken(o);
        o.terminatePending_ = true;
    });
    chart_.onTimeout(fallbackTimeout_, chart_.root());
    setRootState(chart_.getRoot());
}

bool CSystemMGR::startBehavior() { return OMReactive::startBehavior(); }

void CSystemMGR::registerSubSystem(THMI::IThreadOwner* manager) {
    TQX_CHECK(manager != nullptr);
    {
        std::lock_guard<std::mutex> guard(namesLock_);
        // Recorded on the caller's thread, so isSubSystemRegistered can answer true before the
        // posted event has created the runner.
        registeredNames_[manager->getName()] = true;
    }
    post(new evSYMRegisterSubSystem(manager));
}

void CSystemMGR::resolveRelation(THMI::IThreadOwner* manager) {
    // relationsResolved_ is set when the resolving phase ends; later calls return here, as the
    // order is then fixed.
    if (relationsResolved_.load()) return;
    post(new evSYMResolveRelation(manager));
}

void CSystemMGR::receiveEvChangeRunMode(int32_t runMode, int32_t subMode, SYMI::IChangeRunModeCB* caller) {
    post(new evSYMChangeRunMode(runMode, subMode, caller));
}

void CSystemMGR::receiveEvChangeRunMode(int32_t runMode, SYMI::IChangeRunModeCB* caller) {
    traceAlways(TCSI::TL_ERROR, TCSI::TC_DEFAULT,
                "Deprecated: Use receiveEvChangeRunMode(ERunModes, ESYMISubModes, IChangeRunModeCB*)");
    receiveEvChangeRunMode(runMode, 0, caller);
}

// Only Initializing, Calibrating and Postcalibrating have a row for this event, so a candidate has
// to register during one of those phases.
void CSystemMGR::registerModeMaster(SYMI::IChangeRunModeCB* candidate) { post(new evSYMRegisterModeMaster(candidate)); }

void CSystemMGR::requestTermination() {
    noteTerminateRequest();
    post(new evSYMTerminate());
}

void CSystemMGR::requestTerminationFallback(int32_t ms) {
    auto* event = new evSYMTerminate();
    // 0 or a negative delay becomes 1, because a tag of 0 would make this an immediate terminate
    // request.
    event->setTag(ms > 0 ? ms : 1);  // a tagged request only arms the fallback
    post(event);
}

bool CSystemMGR::isSubSystemRegistered(const std::string& name) {
    std::lock_guard<std::mutex> guard(namesLock_);
    auto it = registeredNames_.find(name);
    return it != registeredNames_.end() && it->second;
}

void CSystemMGR::confirmDone() {
    // Lets stepCurrent measure how long the confirmation waited before the next step was sent.
    confirmationTime_.store(platform::clock::counter());
    post(new evSYMDone());
}

// In a start-up phase this event leads to FatalErrorOccured; during termination it counts as a
// failed step and the pass goes on.
void CSystemMGR::confirmFailed() { post(new evSYMFatalError()); }

void CSystemMGR::announceSubSystemsRegistered() {
    CSystemMGR* manager = instance();
    auto* event = new evSYMSubSystemsRegistered();
    if (!manager->send(event)) delete event;  // not reported
}

bool CSystemMGR::waitForEnd(int32_t ms) {
    platform::EventFlag* flag = gEndFlag.load();
    return flag != nullptr && flag->wait(ms) == platform::EventFlag::kSignalled;
}

bool CSystemMGR::run() {
    platform::EventFlag* flag = gEndFlag.load();
    TQX_CHECK(flag != nullptr);
    announceSubSystemsRegistered();
    bool ended = true;
    for (;;) {
        // Until termination is asked for, a look once a second; then until the limit is reached.
        int32_t waitMs = kIdleLookMs;
        const uint64_t requested = gTerminateRequested.load();
        if (requested != 0) {
            const uint32_t elapsed = elapsedMs(requested, platform::clock::counter());
            if (elapsed > static_cast<uint32_t>(kShutdownLimitMs)) {
                traceAlways(TCSI::TL_FATAL_ERROR, TCSI::TC_DEFAULT,
                            "Termination did not end within " + std::to_string(kShutdownLimitMs) + " ms");
                ended = false;
                break;
            }
            // The extra 1 matches the strict comparison above: 40 ms before the limit the wait is
            // at most 41 ms, after which elapsed exceeds the limit and the loop ends.
            waitMs = std::min(kIdleLookMs, kShutdownLimitMs + 1 - static_cast<int32_t>(elapsed));
        }
        if (flag->wait(waitMs) == platform::EventFlag::kSignalled) break;
    }
    // After a normal end enterEnded has already cleared the pointer, so the exchange yields null
    // and nothing is withdrawn twice; after the limit this takes the manager out of reach.
    if (CSystemMGR* manager = gInstance.exchange(nullptr)) withdraw(manager);
    // The flag stays: its signaller may still be inside signal() when the wait
    // returns. The next createInstance replaces it.
    return ended;
}

std::string CSystemMGR::currentManagerName() const { return runners_->getCurrent()->getManager()->getName(); }

void CSystemMGR::setPhase(EState state) {
    const EState old = phase_;
    // Closes the old phase before the new one is timed: from CreatingSubSystems begun at 1000 ms
    // to ResolvingRelations at 1040 ms it writes "CreatingSubSystems elapsed 40 ms" and restarts
    // the time at 1040. Setting the same state again changes nothing.
    if (const char* name = phaseName(old); name != nullptr && old != state) {
        trace(TCSI::TL_INFO, TCSI::TC_MASTER,
              std::string(name) + " elapsed " + std::to_string(elapsedMs(phaseStart_, platform::clock::counter())) +
                  " ms");
    }
    if (phaseName(state) != nullptr && old != state) phaseStart_ = platform::clock::counter();
    phase_ = state;
}

void CSystemMGR::stepCurrent() {
    const uint32_t ms = elapsedMs(confirmationTime_.load(), platform::clock::counter());
    // 0 means no confirmation has come yet, as for the very first step. A confirmation posted 7 ms
    // ago is traced, one 4 ms old is not.
    if (ms > 4 && confirmationTime_.load() != 0) {
        trace(TCSI::TL_INFO, TCSI::TC_MASTER, "Sending next step after " + std::to_string(ms) + " ms");
    }
    runners_->getCurrent()->nextStep();
}

bool CSystemMGR::toNextRunner() { return runners_->toNext(); }

bool CSystemMGR::toPreviousRunner() { return runners_->toPrevious(); }

bool CSystemMGR::failedStepToPreviousRunner() {
    // The name is read before toPreviousRunner moves the cursor. This is a guard with effects: it
    // writes the error even when it returns false for the first runner.
    traceAlways(TCSI::TL_ERROR, TCSI::TC_DEFAULT, "Termination step of '" + currentManagerName() + "' failed");
    return toPreviousRunner();
}

void CSystemMGR::addRunner(THMI::IThreadOwner* manager) {
    auto* subsystem = dynamic_cast<SYMI::ISubSystemMGR*>(manager);
    // The event carries just an IThreadOwner, and a runner needs the full ISubSystemMGR; anything
    // else is fatal.
    TQX_CHECK(subsystem != nullptr);
    runners_->addRunner(new CSubSystemRunner(subsystem, this));
}

void CSystemMGR::firstRegistration(evSYMRegisterSubSystem& event) {
    THM::CThreadMgr::instance()->recordThread(OMMainThread::instance(false), "SYM");
    booster_.setThread(OMMainThread::instance(false));
    // The priority stays raised through the whole start-up until enterRunModeSet restores it.
    booster_.boost();
    addRunner(event.manager);
}

void CSystemMGR::noSubSystem() {
    traceAlways(TCSI::TL_FATAL_ERROR, TCSI::TC_DEFAULT, "the current build has no Subsystem...");
    fatalErrorOccurred_.store(true);
    gLastRunFatal.store(true);
}

void CSystemMGR::beginPhase(EState state, const char* banner) {
    setPhase(state);
    trace(TCSI::TL_INFO, TCSI::TC_MASTER, banner);
    runners_->toFirst();
    stepCurrent();
}

void CSystemMGR::enterResolvingRelations() {
    setPhase(ResolvingRelations);
    trace(TCSI::TL_INFO, TCSI::TC_MASTER, "**** Resolve Relations *****");
    // Nothing is resolved yet on entry and the list is not empty, so this finds the first runner
    // and the result needs no check.
    runners_->toFirstUnresolved();
    stepCurrent();
    runners_->markCurrentResolved();
    // The start banner is written whatever the trace level.
    traceAlways(TCSI::TL_WARNING, TCSI::TC_MASTER, std::string(78, '+'));
    traceAlways(TCSI::TL_WARNING, TCSI::TC_MASTER, "+++++++ Starting Application +++++++");
    traceAlways(TCSI::TL_WARNING, TCSI::TC_MASTER, "+++++++ " + version_->toLongString() + " +++++++");
}

void CSystemMGR::enterStarted() {
    setPhase(Started);
    trace(TCSI::TL_INFO, TCSI::TC_MASTER, "**** Initialization done ***");
    if (modeMaster_ != nullptr) {
        modeMaster_->onInitializationDone();
    } else {
        traceAlways(TCSI::TL_WARNING, TCSI::TC_DEFAULT, "!!!!! No Modemaster set !!!!!");
        // Nobody will choose a run mode or ask for the end: terminate.
        post(new evSYMTerminate());
    }
}

void CSystemMGR::enterSettingRunMode() {
    setPhase(SettingRunMode);
    trace(TCSI::TL_INFO, TCSI::TC_MASTER,
          "******** Entering " + SYMI::getSystemModeName(runMode_, subMode_) + " *********");
    phaseStart_ = platform::clock::counter();
    runners_->toFirst();
    runners_->getCurrent()->enterRunMode(runMode_, subMode_);
}

void CSystemMGR::enterRunModeSet() {
    setPhase(RunModeSet);
    trace(TCSI::TL_INFO, TCSI::TC_MASTER, "********** Start ***********");
    runners_->toFirst();
    // All runners are started without waiting for one another, since the start step sends no
    // confirmation. The loop needs at least one runner, which the check for an empty list before
    // CreatingSubSystems ensures.
    do {
        runners_->getCurrent()->nextStep();
    } while (runners_->toNext());
    if (modeMaster_ != nullptr) modeMaster_->onRunModeSet(runMode_, subMode_);
    booster_.restore();
    if (RunModeSetHook hook = gRunModeSetHook.load()) hook(runMode_, subMode_);
}

void CSystemMGR::enterPrepareModeChange() {
    setPhase(PrepareModeChange);
    trace(TCSI::TL_INFO, TCSI::TC_MASTER, "*** Preparing Mode Change **");
    runners_->toLast();
    runners_->getCurrent()->prepareModeChange(runMode_, subMode_);
}

void CSystemMGR::fatalError() {
    terminatePending_ = false;
    fatalErrorOccurred_.store(true);
    gLastRunFatal.store(true);
    if (!runners_->isEmpty()) {
        // Goes to each runner in turn and waits for no confirmation; afterwards the cursor stands
        // past the end, and PrepareTermination sets it anew with toLast.
        runners_->toFirst();
        do {
            runners_->getCurrent()->fatalError();
        } while (runners_->toNext());
    }
    traceAlways(TCSI::TL_FATAL_ERROR, TCSI::TC_DEFAULT,
                "******* Fatal Error ******** in " + SYMI::getSystemModeName(runMode_, subMode_));
    // The stored log reaches its file (bounded by the controller's 2000 ms).
    if (TCSI::ITraceController* controller = getTraceController()) controller->drain();
}

void CSystemMGR::enterFatalErrorOccured() {
    setPhase(FatalErrorOccured);
    if (runners_->isEmpty()) {
        // Nothing can run: end at once.
        post(new evSYMTerminate());
    } else if (modeMaster_ == nullptr) {
        // Nobody would ask for the termination: end the run at once.
        traceAlways(TCSI::TL_ERROR, TCSI::TC_DEFAULT, "No modemaster: terminating after fatal error");
        post(new evSYMTerminate());
    } else {
        // A mode master gets this time to request termination before the timeout row does it.
        fatalErrorTimeout_.schedule(kFatalErrorGraceMs);
    }
}

// Runs once for the whole Terminate state, whichever way leads in: the pending flag and both
// timeouts are cleared so that none of them can act on the shutdown in progress.
void CSystemMGR::enterTerminate() {
    noteTerminateRequest();
    terminatePending_ = false;
    fatalErrorTimeout_.cancel();
    fallbackTimeout_.cancel();
    setPhase(PrepareTermination);
    trace(TCSI::TL_INFO, TCSI::TC_MASTER, "**** Prepare Terminate *****");
    if (TerminationHook hook = gTerminationHook.load()) hook();
}

void CSystemMGR::enterTerminating() {
    setPhase(Terminating);
    trace(TCSI::TL_INFO, TCSI::TC_MASTER, "******** Terminate *********");
    runners_->toLast();
    runners_->getCurrent()->requestTermination();
}

void CSystemMGR::enterPause() {
    setPhase(Pause);
    trace(TCSI::TL_INFO, TCSI::TC_MASTER, "*********** Bye ************");
    if (PauseHook hook = gPauseHook.load()) hook();
}

void CSystemMGR::enterEnded() {
    setPhase(Ended);
    // From here on the object may go at any time: nobody may reach it, through either pointer.
    gInstance.store(nullptr);
    withdraw(this);
    setShouldTerminate();
    // Signalled last: a thread waiting in run() or waitForEnd may go on as soon as the flag is
    // set.
    if (platform::EventFlag* flag = gEndFlag.load()) flag->signal();
}

void CSystemMGR::takeModeMaster(evSYMRegisterModeMaster& event) {
    // The manager whose step is under way is named as the one registering; the first candidate
    // stays for the rest of the run.
    const std::string name = currentManagerName();
    if (modeMaster_ == nullptr) {
        trace(TCSI::TL_INFO, TCSI::TC_MASTER, "Modemaster in this session is: " + name);
        modeMaster_ = event.candidate;
    } else {
        traceAlways(TCSI::TL_WARNING, TCSI::TC_DEFAULT,
                    "Multiple modemasters! The modemaster '" + name + "' will be ignored");
    }
}

void CSystemMGR::armFallback(evSYMTerminate& event) {
    const EState state = getState();
    // Armed once: a second fallback does not move the first, and none is armed once termination
    // has begun.
    if (!fallbackTimeout_.isPending() && state != PrepareTermination && state != Terminating && state != Pause &&
        state != Ended) {
        // The shutdown limit counts from here, so the fallback delay is part of it.
        noteTerminateRequest();
        fallbackTimeout_.schedule(event.getTag());
    }
}

bool CSystemMGR::isFromMaster(const evSYMChangeRunMode& event) const {
    // Without a registered master every request is from a stranger, even one whose caller is null.
    return modeMaster_ != nullptr && event.caller == modeMaster_;
}

void CSystemMGR::takeRunMode(const evSYMChangeRunMode& event) {
    runMode_ = event.runMode;
    subMode_ = event.subMode;
}

}  // namespace SYM
