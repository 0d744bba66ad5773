#include "sym/csystemmgr.h"

#include "framework/ommainthread.h"
#include "framework/omtimeout.h"
#include "platform/clock.h"
#include "platform/eventflag.h"
#include "sym/csubsystemlist.h"
#include "sym/csubsystemrunner.h"
#include "sym/symevents.h"
#include "sym/symtrace.h"
#include "symi/erunmodes.h"
#include "symi/ichangerunmodecb.h"
#include "symi/isubsystemmgr.h"
#include "fatal/assertionfailed.h"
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

void noteTerminateRequest() {
    uint64_t expected = 0;
    gTerminateRequested.compare_exchange_strong(expected, platform::clock::counter());
}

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

bool isBootingState(CSystemMGR::EState s) {
    return s >= CSystemMGR::CreatingSubSystems && s <= CSystemMGR::PrepareModeChange;
}

}  // namespace

void CSystemMGR::createInstance() {
    TQX_CHECK(gInstance.load() == nullptr);
    delete gEndFlag.exchange(new platform::EventFlag());
    gTerminateRequested.store(0);
    gLastRunFatal.store(false);
    auto* manager = new CSystemMGR();
    gInstance.store(manager);
    publish(manager);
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

CSystemMGR::CSystemMGR()
    : OMReactive(nullptr),
      version_(std::make_unique<VER::CVersionInfo>(VER::CVersionInfo::application())),
      runners_(std::make_unique<CSubSystemList>()) {}

CSystemMGR::~CSystemMGR() {
    cancelTimeout(pauseTimeout_);
    cancelTimeout(fatalErrorTimeout_);
    cancelTimeout(fallbackTimeout_);
}

bool CSystemMGR::startBehavior() { return OMReactive::startBehavior(); }

bool CSystemMGR::forgetTimeout(OMTimeout* timeout) {
    if (timeout == nullptr) return false;
    if (timeout == pauseTimeout_) {
        pauseTimeout_ = nullptr;
        return true;
    }
    if (timeout == fatalErrorTimeout_) {
        fatalErrorTimeout_ = nullptr;
        return true;
    }
    if (timeout == fallbackTimeout_) {
        fallbackTimeout_ = nullptr;
        return true;
    }
    return false;
}

void CSystemMGR::post(IExfEvent* event) { TQX_CHECK(send(event)); }

void CSystemMGR::registerSubSystem(THMI::IThreadOwner* manager) {
    TQX_CHECK(manager != nullptr);
    {
        std::lock_guard<std::mutex> guard(namesLock_);
        registeredNames_[manager->getName()] = true;
    }
    post(new evSYMRegisterSubSystem(manager));
}

void CSystemMGR::resolveRelation(THMI::IThreadOwner* manager) {
    if (relationsResolved_.load()) return;
    post(new evSYMResolveRelation(manager));
}

void CSystemMGR::receiveEvChangeRunMode(int32_t runMode, int32_t subMode, SYMI::IChangeRunModeCB* caller) {
    post(new evSYMChangeRunMode(runMode, subMode, caller));
}

void CSystemMGR::receiveEvChangeRunMode(int32_t runMode, SYMI::IChangeRunModeCB* caller) {
    traceSymAlways(TCSI::TL_ERROR, TCSI::TC_DEFAULT,
                   "Deprecated: Use receiveEvChangeRunMode(ERunModes, ESYMISubModes, IChangeRunModeCB*)");
    receiveEvChangeRunMode(runMode, 0, caller);
}

void CSystemMGR::registerModeMaster(SYMI::IChangeRunModeCB* candidate) { post(new evSYMRegisterModeMaster(candidate)); }

void CSystemMGR::requestTermination() {
    noteTerminateRequest();
    post(new evSYMTerminate());
}

void CSystemMGR::requestTerminationFallback(int32_t ms) {
    auto* event = new evSYMTerminate();
    event->setTag(ms > 0 ? ms : 1);  // a tagged request only arms the fallback
    post(event);
}

bool CSystemMGR::isSubSystemRegistered(const std::string& name) {
    std::lock_guard<std::mutex> guard(namesLock_);
    auto it = registeredNames_.find(name);
    return it != registeredNames_.end() && it->second;
}

void CSystemMGR::confirmDone() {
    confirmationTime_.store(platform::clock::counter());
    post(new evSYMDone());
}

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
        if (flag->wait(100) == platform::EventFlag::kSignalled) break;
        const uint64_t requested = gTerminateRequested.load();
        if (requested != 0 &&
            elapsedMs(requested, platform::clock::counter()) > static_cast<uint32_t>(kShutdownLimitMs)) {
            traceSymAlways(TCSI::TL_FATAL_ERROR, TCSI::TC_DEFAULT,
                           "Termination did not end within " + std::to_string(kShutdownLimitMs) + " ms");
            ended = false;
            break;
        }
    }
    if (CSystemMGR* manager = gInstance.exchange(nullptr)) withdraw(manager);
    // The flag stays: its signaller may still be inside signal() when the wait
    // returns. The next createInstance replaces it.
    return ended;
}

std::string CSystemMGR::currentManagerName() const { return runners_->getCurrent()->getManager()->getName(); }

void CSystemMGR::setState(EState state) {
    const EState old = state_.load();
    if (const char* name = phaseName(old); name != nullptr && old != state) {
        traceSym(TCSI::TL_INFO, TCSI::TC_MASTER,
                 std::string(name) + " elapsed " + std::to_string(elapsedMs(phaseStart_, platform::clock::counter())) +
                     " ms");
    }
    if (phaseName(state) != nullptr && old != state) phaseStart_ = platform::clock::counter();
    state_.store(state);
}

void CSystemMGR::stepCurrent() {
    const uint32_t ms = elapsedMs(confirmationTime_.load(), platform::clock::counter());
    if (ms > 4 && confirmationTime_.load() != 0) {
        traceSym(TCSI::TL_INFO, TCSI::TC_MASTER, "Sending next step after " + std::to_string(ms) + " ms");
    }
    runners_->getCurrent()->nextStep();
}

void CSystemMGR::addRunner(THMI::IThreadOwner* manager) {
    auto* subsystem = dynamic_cast<SYMI::ISubSystemMGR*>(manager);
    TQX_CHECK(subsystem != nullptr);
    runners_->addRunner(new CSubSystemRunner(subsystem, this));
}

void CSystemMGR::rootStateEnterDefault() { state_.store(WaitOnFirstSubSystemRegister); }

void CSystemMGR::beginPhase(EState state, const char* banner) {
    setState(state);
    traceSym(TCSI::TL_INFO, TCSI::TC_MASTER, banner);
    runners_->toFirst();
    stepCurrent();
}

void CSystemMGR::enterBooting() { beginPhase(CreatingSubSystems, "***** Create SubSystem *****"); }

void CSystemMGR::enterRunModeFirst() {
    setState(SettingRunMode);
    traceSym(TCSI::TL_INFO, TCSI::TC_MASTER,
             "******** Entering " + SYMI::getSystemModeName(runMode_, subMode_) + " *********");
    phaseStart_ = platform::clock::counter();
    runners_->toFirst();
    runners_->getCurrent()->enterRunMode(runMode_, subMode_);
}

void CSystemMGR::enterTerminate() {
    noteTerminateRequest();
    terminatePending_ = false;
    cancelTimeout(fatalErrorTimeout_);
    cancelTimeout(fallbackTimeout_);
    if (state_.load() == RunModeSet) booster_.boost();
    setState(PrepareTermination);
    traceSym(TCSI::TL_INFO, TCSI::TC_MASTER, "**** Prepare Terminate *****");
    if (runners_->isEmpty()) {
        // Nothing to take down.
        setState(Pause);
        traceSym(TCSI::TL_INFO, TCSI::TC_MASTER, "*********** Bye ************");
        pauseTimeout_ = scheduleTimeout(kPauseMs, nullptr);
        return;
    }
    runners_->toLast();
    runners_->getCurrent()->requestTermination();
}

void CSystemMGR::enterFatalError() {
    terminatePending_ = false;
    fatalErrorOccurred_.store(true);
    gLastRunFatal.store(true);
    if (!runners_->isEmpty()) {
        runners_->toFirst();
        do {
            runners_->getCurrent()->fatalError();
        } while (runners_->toNext());
    }
    traceSymAlways(TCSI::TL_FATAL_ERROR, TCSI::TC_DEFAULT,
                   "******* Fatal Error ******** in " + SYMI::getSystemModeName(runMode_, subMode_));
    setState(FatalErrorOccured);
    if (modeMaster_ == nullptr) {
        // Nobody would ask for the termination: end the run at once.
        traceSymAlways(TCSI::TL_ERROR, TCSI::TC_DEFAULT, "No modemaster: terminating after fatal error");
        post(new evSYMTerminate());
    } else {
        fatalErrorTimeout_ = scheduleTimeout(kFatalErrorGraceMs, nullptr);
    }
}

void CSystemMGR::handleDone() {
    switch (state_.load()) {
        case CreatingSubSystems:
            if (runners_->toNext()) {
                stepCurrent();
            } else {
                setState(ResolvingRelations);
                traceSym(TCSI::TL_INFO, TCSI::TC_MASTER, "**** Resolve Relations *****");
                runners_->toFirstUnresolved();
                stepCurrent();
                runners_->markCurrentResolved();
                // The start banner is written whatever the trace level.
                traceSymAlways(TCSI::TL_WARNING, TCSI::TC_MASTER, std::string(78, '+'));
                traceSymAlways(TCSI::TL_WARNING, TCSI::TC_MASTER, "+++++++ Starting Application +++++++");
                traceSymAlways(TCSI::TL_WARNING, TCSI::TC_MASTER, "+++++++ " + version_->toLongString() + " +++++++");
            }
            break;
        case ResolvingRelations:
            if (runners_->toFirstUnresolved()) {
                stepCurrent();
                runners_->markCurrentResolved();
            } else {
                relationsResolved_.store(true);
                beginPhase(ReadingConfiguration, "**** Read Configuration ****");
            }
            break;
        case ReadingConfiguration:
            if (runners_->toNext()) {
                stepCurrent();
            } else {
                beginPhase(Initializing, "******** Initialize ********");
            }
            break;
        case Initializing:
            if (runners_->toNext()) {
                stepCurrent();
            } else {
                runners_->notifySystemInitialized();
                beginPhase(Calibrating, "******** Calibrate *********");
            }
            break;
        case Calibrating:
            if (runners_->toNext()) {
                stepCurrent();
            } else {
                runners_->notifySystemCalibrated();
                beginPhase(Postcalibrating, "**** PostCalibrate ***");
            }
            break;
        case Postcalibrating:
            if (runners_->toNext()) {
                stepCurrent();
            } else {
                runners_->notifySystemCalibrated();
                setState(Started);
                traceSym(TCSI::TL_INFO, TCSI::TC_MASTER, "**** Initialization done ***");
                if (modeMaster_ != nullptr) {
                    modeMaster_->onInitializationDone();
                } else {
                    traceSymAlways(TCSI::TL_WARNING, TCSI::TC_DEFAULT, "!!!!! No Modemaster set !!!!!");
                    // Nobody will choose a run mode or ask for the end: terminate.
                    post(new evSYMTerminate());
                }
            }
            break;
        case SettingRunMode:
            if (runners_->toNext()) {
                runners_->getCurrent()->enterRunMode(runMode_, subMode_);
            } else {
                setState(RunModeSet);
                traceSym(TCSI::TL_INFO, TCSI::TC_MASTER, "********** Start ***********");
                runners_->toFirst();
                do {
                    runners_->getCurrent()->nextStep();
                } while (runners_->toNext());
                if (modeMaster_ != nullptr) modeMaster_->onRunModeSet(runMode_, subMode_);
                booster_.restore();
                if (RunModeSetHook hook = gRunModeSetHook.load()) hook(runMode_, subMode_);
            }
            break;
        case PrepareModeChange:
            if (runners_->toPrevious()) {
                runners_->getCurrent()->prepareModeChange(runMode_, subMode_);
            } else {
                enterRunModeFirst();
            }
            break;
        case PrepareTermination:
            if (runners_->toPrevious()) {
                runners_->getCurrent()->requestTermination();
            } else {
                setState(Terminating);
                traceSym(TCSI::TL_INFO, TCSI::TC_MASTER, "******** Terminate *********");
                runners_->toLast();
                runners_->getCurrent()->requestTermination();
            }
            break;
        case Terminating:
            if (runners_->toPrevious()) {
                runners_->getCurrent()->requestTermination();
            } else {
                setState(Pause);
                traceSym(TCSI::TL_INFO, TCSI::TC_MASTER, "*********** Bye ************");
                pauseTimeout_ = scheduleTimeout(kPauseMs, nullptr);
            }
            break;
        default:
            break;
    }
}

void CSystemMGR::takeTerminate() {
    const EState state = state_.load();
    if (state == Started || state == RunModeSet || state == FatalErrorOccured) {
        enterTerminate();
    } else if (isBootingState(state)) {
        // A step is under way: terminate once it has been confirmed, so that its
        // confirmation is not taken for a termination step.
        terminatePending_ = true;
    }
}

int CSystemMGR::rootStateDispatch() {
    IExfEvent* event = getCurrentEvent();
    if (event == nullptr) return 0;
    const EState state = state_.load();

    if (event->isTypeOf(OMTimeoutEventId)) {
        if (state == Pause && event == pauseTimeout_) {
            pauseTimeout_ = nullptr;
            setState(Ended);
            // From here on the object may go at any time: nobody may reach it.
            gInstance.store(nullptr);
            withdraw(this);
            setShouldTerminate();
            if (platform::EventFlag* flag = gEndFlag.load()) flag->signal();
            return 1;
        }
        if (state == FatalErrorOccured && event == fatalErrorTimeout_) {
            fatalErrorTimeout_ = nullptr;
            traceSymAlways(TCSI::TL_ERROR, TCSI::TC_DEFAULT, "No terminate request after fatal error: terminating");
            enterTerminate();
            return 1;
        }
        if (event == fallbackTimeout_) {
            fallbackTimeout_ = nullptr;
            if (state == Started || state == RunModeSet || isBootingState(state)) {
                traceSymAlways(TCSI::TL_WARNING, TCSI::TC_DEFAULT, "Termination request not taken: terminating");
                noteTerminateRequest();
                takeTerminate();
            }
            return 1;
        }
        return 0;
    }

    const int16_t id = event->getId();
    switch (id) {
        case evSYMRegisterSubSystem_id: {
            auto* e = static_cast<evSYMRegisterSubSystem*>(event);
            if (state == WaitOnFirstSubSystemRegister) {
                THM::CThreadMgr::instance()->recordThread(OMMainThread::instance(false), "SYM");
                booster_.setThread(OMMainThread::instance(false));
                booster_.boost();
                addRunner(e->manager);
                setState(WaitOnSubSystemRegister);
                return 1;
            }
            if (state == WaitOnSubSystemRegister) {
                addRunner(e->manager);
                return 1;
            }
            return 0;
        }
        case evSYMSubSystemsRegistered_id:
            if (state == WaitOnSubSystemRegister || state == WaitOnFirstSubSystemRegister) {
                if (runners_->isEmpty()) {
                    traceSymAlways(TCSI::TL_FATAL_ERROR, TCSI::TC_DEFAULT, "the current build has no Subsystem...");
                    fatalErrorOccurred_.store(true);
                    gLastRunFatal.store(true);
                    setState(FatalErrorOccured);
                    // Nothing can run: end at once.
                    post(new evSYMTerminate());
                } else {
                    enterBooting();
                }
                return 1;
            }
            return 0;
        case evSYMResolveRelation_id:
            if (state == ResolvingRelations) {
                runners_->resolveRelation(static_cast<evSYMResolveRelation*>(event)->manager);
                return 1;
            }
            return 0;
        case evSYMRegisterModeMaster_id: {
            if (state != Initializing && state != Calibrating && state != Postcalibrating) return 0;
            auto* e = static_cast<evSYMRegisterModeMaster*>(event);
            const std::string name = currentManagerName();
            if (modeMaster_ == nullptr) {
                traceSym(TCSI::TL_INFO, TCSI::TC_MASTER, "Modemaster in this session is: " + name);
                modeMaster_ = e->candidate;
            } else {
                traceSymAlways(TCSI::TL_WARNING, TCSI::TC_DEFAULT,
                               "Multiple modemasters! The modemaster '" + name + "' will be ignored");
            }
            return 1;
        }
        case evSYMChangeRunMode_id: {
            auto* e = static_cast<evSYMChangeRunMode*>(event);
            const bool fromMaster = modeMaster_ != nullptr && e->caller == modeMaster_;
            if (state == Started || state == RunModeSet) {
                if (!fromMaster) {
                    traceSymAlways(TCSI::TL_WARNING, TCSI::TC_DEFAULT, "a unregistered modemaster will be ignored...");
                    return 1;
                }
                runMode_ = e->runMode;
                subMode_ = e->subMode;
                if (state == Started) {
                    enterRunModeFirst();
                } else {
                    booster_.boost();
                    setState(PrepareModeChange);
                    traceSym(TCSI::TL_INFO, TCSI::TC_MASTER, "*** Preparing Mode Change **");
                    runners_->toLast();
                    runners_->getCurrent()->prepareModeChange(runMode_, subMode_);
                }
                return 1;
            }
            if (state == SettingRunMode || state == PrepareModeChange) {
                TQX_CHECK(fromMaster);
                modeMaster_->onChangeRefused();
                return 1;
            }
            return 0;
        }
        case evSYMTerminate_id:
            if (event->getTag() != 0) {
                if (fallbackTimeout_ == nullptr && state != PrepareTermination && state != Terminating &&
                    state != Pause && state != Ended) {
                    noteTerminateRequest();
                    fallbackTimeout_ = scheduleTimeout(event->getTag(), nullptr);
                }
                return 1;
            }
            if (state == Started || state == RunModeSet || state == FatalErrorOccured || isBootingState(state)) {
                takeTerminate();
                return 1;
            }
            return 0;
        case evSYMDone_id:
            if (terminatePending_ && isBootingState(state)) {
                enterTerminate();
                return 1;
            }
            handleDone();
            return 1;
        case evSYMFatalError_id:
            if (isBootingState(state)) {
                enterFatalError();
                return 1;
            }
            if (state == PrepareTermination || state == Terminating) {
                // A failed termination step: note it and go on, so that the run ends.
                traceSymAlways(TCSI::TL_ERROR, TCSI::TC_DEFAULT,
                               "Termination step of '" + currentManagerName() + "' failed");
                handleDone();
                return 1;
            }
            return 0;
        default:
            return 0;
    }
}

}  // namespace SYM
