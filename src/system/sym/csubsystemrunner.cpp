#include "sym/csubsystemrunner.h"

#include "framework/omtimeout.h"
#include "platform/clock.h"
#include "sym/symevents.h"
#include "sym/symtrace.h"
#include "symi/cconfirmationtoken.h"
#include "symi/erunmodes.h"
#include "symi/isubsystemmgr.h"
#include "fatal/assertionfailed.h"
#include "tcsi/ctracesource.h"

namespace SYM {

namespace {}

CSubSystemRunner::CSubSystemRunner(SYMI::ISubSystemMGR* manager, SYMI::IManagerCB* systemCallback)
    : OMReactive(manager->getThread()), manager_(manager), systemCallback_(systemCallback) {
    booster_.setThread(manager->getThread());
    startBehavior();
}

CSubSystemRunner::~CSubSystemRunner() {
    cancelTimeout(terminatingTimeout_);
    delete manager_;
}

bool CSubSystemRunner::startBehavior() { return OMReactive::startBehavior(); }

bool CSubSystemRunner::forgetTimeout(OMTimeout* timeout) {
    if (timeout == nullptr || timeout != terminatingTimeout_) return false;
    terminatingTimeout_ = nullptr;
    return true;
}

THMI::IThreadOwner* CSubSystemRunner::getManager() const { return manager_; }

void CSubSystemRunner::post(IExfEvent* event) { TQX_CHECK(send(event)); }

void CSubSystemRunner::nextStep() {
    if (state_ != EnteringRunMode) booster_.boost();
    stepRequest_ = platform::clock::counter();
    post(new evSYMNextStep());
}

void CSubSystemRunner::enterRunMode(int32_t runMode, int32_t subMode) {
    booster_.boost();
    stepRequest_ = platform::clock::counter();
    post(new evSYMEnterRunMode(runMode, subMode));
}

void CSubSystemRunner::prepareModeChange(int32_t runMode, int32_t subMode) {
    booster_.boost();
    stepRequest_ = platform::clock::counter();
    post(new evSYMPrepareModeChange(runMode, subMode));
}

bool CSubSystemRunner::fatalError() {
    auto* event = new evSYMFatalError();
    if (send(event)) return true;
    delete event;
    return false;
}

void CSubSystemRunner::systemInitialized() { post(new evSYMSystemInitialized()); }
void CSubSystemRunner::systemCalibrated() { post(new evSYMSystemCalibrated()); }
void CSubSystemRunner::requestTermination() { post(new evSYMTerminate()); }

void CSubSystemRunner::confirmDone() {
    durationTrace(phaseName_);
    systemCallback_->confirmDone();
    booster_.restore();
}

void CSubSystemRunner::confirmFailed() {
    durationTrace(phaseName_);
    systemCallback_->confirmFailed();
    booster_.restore();
}

void CSubSystemRunner::beginOperation(const char* trace) {
    traceSym(TCSI::TL_INFO, TCSI::TC_SLAVE, std::string(manager_->getName()) + trace);
    stepStart_ = platform::clock::counter();
}

void CSubSystemRunner::durationTrace(const std::string& phase) {
    if (phase.empty() || !isSymTraceEnabled(TCSI::TL_INFO)) return;
    const uint32_t n = elapsedMs(stepStart_, platform::clock::counter());
    const uint32_t q = elapsedMs(stepRequest_, stepStart_);
    std::string text = std::string(manager_->getName()) + "::" + phase + " elapsed " + std::to_string(n) + " ms";
    if (q >= 5) {
        traceSym(TCSI::TL_INFO, TCSI::TC_SLAVE, text + " (+" + std::to_string(q) + " ms)");
    } else if (n >= 1) {
        traceSym(TCSI::TL_INFO, TCSI::TC_SLAVE, text);
    }
}

SYMI::CConfirmationTokenPtr CSubSystemRunner::newToken(const char* phase, SYMI::IManagerCB* callback) {
    phaseName_ = phase;
    return SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(callback));
}

bool CSubSystemRunner::isBooting() const {
    return state_ == SubSystemCreated || state_ == RelationsResolved || state_ == ConfigurationRead;
}

bool CSubSystemRunner::isRunning() const {
    return state_ == Initializing || state_ == Calibrating || state_ == ModeChangePrepared ||
           state_ == EnteringRunMode || state_ == RunModeEntered;
}

void CSubSystemRunner::rootStateEnterDefault() { state_ = Registered; }

void CSubSystemRunner::doInitialize() {
    beginOperation("->doInitialize()");
    state_ = Initializing;
    initialized_ = true;
    manager_->doInitialize(newToken("Initializing", this));
}

void CSubSystemRunner::enterTerminationPrepared() {
    state_ = TerminationPrepared;
    if (!initialized_) {
        // Never initialised: there is nothing to prepare (confirmed at once).
        systemCallback_->confirmDone();
        return;
    }
    beginOperation("->doPrepareTerminate()");
    phaseName_.clear();
    manager_->doPrepareTerminate(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(systemCallback_)));
}

void CSubSystemRunner::enterTerminating() {
    state_ = Terminating;
    if (created_) {
        beginOperation("->doTerminate()");
        manager_->doTerminate();
    }
    terminatingTimeout_ = scheduleTimeout(kTerminateDelayMs, nullptr);
}

void CSubSystemRunner::leaveTerminating() {
    cancelTimeout(terminatingTimeout_);
    systemCallback_->confirmDone();
    state_ = Ended;
    setShouldTerminate();
}

int CSubSystemRunner::rootStateDispatch() {
    IExfEvent* event = getCurrentEvent();
    if (event == nullptr || state_ == Ended) return 0;

    if (event->isTypeOf(OMTimeoutEventId)) {
        if (state_ == Terminating && event == terminatingTimeout_) {
            terminatingTimeout_ = nullptr;
            leaveTerminating();
            return 1;
        }
        return 0;
    }

    const int16_t id = event->getId();
    if (id == evSYMTerminate_id) {
        if (state_ == Registered) {
            // Never created: prepare-terminate and terminate confirm at once.
            state_ = TerminationPrepared;
            systemCallback_->confirmDone();
            return 1;
        }
        if (isBooting() || state_ == FatalErrorOccured) {
            enterTerminationPrepared();
            return 1;
        }
        if (isRunning()) {
            manager_->onLeaveRunning();
            enterTerminationPrepared();
            return 1;
        }
        if (state_ == TerminationPrepared) {
            enterTerminating();
            return 1;
        }
        return 0;
    }
    if (id == evSYMFatalError_id) {
        if (isRunning()) manager_->onLeaveRunning();
        if (isBooting() || isRunning()) {
            state_ = FatalErrorOccured;
            manager_->onFatalError();
            return 1;
        }
        return 0;
    }
    if (isRunning() && id == evSYMSystemInitialized_id) {
        const uint64_t start = platform::clock::counter();
        manager_->onSystemInitialized();
        const uint32_t ms = elapsedMs(start, platform::clock::counter());
        if (ms > 5) {
            traceSym(
                TCSI::TL_INFO, TCSI::TC_SLAVE,
                std::string(manager_->getName()) + "->onSystemInitialized() elapsed " + std::to_string(ms) + " ms");
        }
        return 1;
    }
    if (isRunning() && id == evSYMSystemCalibrated_id) {
        manager_->onSystemCalibrated();
        return 1;
    }

    switch (state_) {
        case Registered:
            if (id != evSYMNextStep_id) return 0;
            beginOperation("->doCreateSubSystem()");
            state_ = SubSystemCreated;
            created_ = true;
            manager_->doCreateSubSystem();
            durationTrace("CreatingSubSystem");
            systemCallback_->confirmDone();
            booster_.restore();
            return 1;
        case SubSystemCreated:
        case RelationsResolved: {
            if (id != evSYMNextStep_id) return 0;
            const bool resolving = state_ == SubSystemCreated;
            beginOperation(resolving ? "->doResolveRelations()" : "->doReadConfiguration()");
            const bool ok = resolving ? manager_->doResolveRelations() : manager_->doReadConfiguration();
            durationTrace(resolving ? "ResolvingRelations" : "ReadingConfiguration");
            if (ok) {
                state_ = resolving ? RelationsResolved : ConfigurationRead;
                systemCallback_->confirmDone();
            } else {
                systemCallback_->confirmFailed();
            }
            booster_.restore();
            return 1;
        }
        case ConfigurationRead:
            if (id != evSYMNextStep_id) return 0;
            doInitialize();
            return 1;
        case Initializing:
            if (id != evSYMNextStep_id) return 0;
            beginOperation("->doCalibrate()");
            state_ = Calibrating;
            manager_->doCalibrate(newToken("Calibrating", this));
            return 1;
        case Calibrating:
            if (id != evSYMNextStep_id) return 0;
            beginOperation("->doPostCalibrate()");
            state_ = ModeChangePrepared;
            manager_->doPostCalibrate(newToken("PostCalibrating", this));
            return 1;
        case ModeChangePrepared: {
            if (id != evSYMEnterRunMode_id) return 0;
            auto* e = static_cast<evSYMEnterRunMode*>(event);
            const std::string trace = "->doEnterRunMode(" + SYMI::getSystemModeName(e->runMode, e->subMode) + ")";
            beginOperation(trace.c_str());
            state_ = EnteringRunMode;
            manager_->doEnterRunMode(e->runMode, e->subMode, newToken("EnteringRunMode", this));
            return 1;
        }
        case EnteringRunMode:
            if (id != evSYMNextStep_id) return 0;
            booster_.restore();
            beginOperation("->doStart()");
            state_ = RunModeEntered;
            manager_->doStart();
            durationTrace("Starting");
            return 1;
        case RunModeEntered: {
            if (id != evSYMPrepareModeChange_id) return 0;
            auto* e = static_cast<evSYMPrepareModeChange*>(event);
            beginOperation("->doPrepareModeChange()");
            state_ = ModeChangePrepared;
            manager_->doPrepareModeChange(e->runMode, e->subMode, newToken("PreparingModeChange", this));
            return 1;
        }
        default:
            return 0;
    }
}

}  // namespace SYM
