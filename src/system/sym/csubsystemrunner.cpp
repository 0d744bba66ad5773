/*
 * Drives one manager through its life cycle with a statechart whose events come from the system
 * manager and whose actions call the manager. Steps with a direct result report through stepDone
 * or stepFailed; the others hand the manager a token that comes back to confirmDone or
 * confirmFailed. The system manager waits for that report before it goes on. The start step and
 * the system notices report nothing. Termination takes two evSYMTerminate events, the first to
 * prepare and the second to terminate.
 */
#include "sym/csubsystemrunner.h"

#include "platform/clock.h"
#include "sym/symevents.h"
#include "sym/elapsedms.h"
#include "sym/symtrace.h"
#include "symi/cconfirmationtoken.h"
#include "symi/erunmodes.h"
#include "symi/isubsystemmgr.h"
#include "tcsi/ctracesource.h"

namespace SYM {

CSubSystemRunner::CSubSystemRunner(SYMI::ISubSystemMGR* manager, SYMI::IManagerCB* systemCallback)
    : OMReactive(manager->getThread()), manager_(manager), systemCallback_(systemCallback) {
    booster_.setThread(manager->getThread());
    buildStatechart();
    // Started last, because the chart must be complete before any event can be taken.
    startBehavior();
}

CSubSystemRunner::~CSubSystemRunner() {
    // chart_ is destroyed before the OMReactive base, so the base must let go of the chart's root
    // first.
    setRootState(nullptr);
    delete manager_;
}

void CSubSystemRunner::buildStatechart() {
    using C = CSubSystemRunner;
    auto registered = chart_.leaf("Registered").tag(Registered);
    auto booting = chart_.orState("Booting").entry(&C::create);
    auto created = chart_.leaf("SubSystemCreated", booting).tag(SubSystemCreated);
    auto resolved = chart_.leaf("RelationsResolved", booting).tag(RelationsResolved);
    auto configured = chart_.leaf("ConfigurationRead", booting).tag(ConfigurationRead);
    // Both ways out of Running, fatal error and termination, pass through this exit.
    auto running = chart_.orState("Running").exit([](C& o) { o.manager_->onLeaveRunning(); });
    auto initializing = chart_.leaf("Initializing", running).tag(Initializing).entry(&C::initialize);
    auto calibrating = chart_.leaf("Calibrating", running).tag(Calibrating).entry(&C::calibrate);
    auto prepared = chart_.leaf("ModeChangePrepared", running).tag(ModeChangePrepared);
    auto entering = chart_.leaf("EnteringRunMode", running).tag(EnteringRunMode).entry(&C::enterRunModeOperation);
    auto entered = chart_.leaf("RunModeEntered", running).tag(RunModeEntered);
    auto fatal =
        chart_.leaf("FatalErrorOccured").tag(FatalErrorOccured).entry([](C& o) { o.manager_->onFatalError(); });
    auto terminationPrepared = chart_.leaf("TerminationPrepared").tag(TerminationPrepared).entry(&C::prepareTerminate);
    // The confirmation is sent by the exit of this state, so the system manager hears of it only
    // after doTerminate has returned and kTerminateDelayMs has passed.
    auto terminating = chart_.leaf("Terminating")
                           .tag(Terminating)
                           .entry(&C::terminateOperation)
                           .timeout(kTerminateDelayMs)
                           .exact()
                           .exit([](C& o) { o.systemCallback_->confirmDone(); });
    auto ended = chart_.finalState("Ended").tag(Ended);

    chart_.on<evSYMNextStep>(registered).to(booting);
    // The guard itself performs the step: true takes this row and reports done, false falls to the
    // next row, which reports the failure and stays in the state. The order of the two rows
    // matters.
    chart_.on<evSYMNextStep>(created).guard(&C::resolveRelations).action(&C::stepDone).to(resolved);
    chart_.on<evSYMNextStep>(created).action(&C::stepFailed);
    chart_.on<evSYMNextStep>(resolved).guard(&C::readConfiguration).action(&C::stepDone).to(configured);
    chart_.on<evSYMNextStep>(resolved).action(&C::stepFailed);
    chart_.on<evSYMNextStep>(configured).to(running);
    chart_.on<evSYMNextStep>(initializing).to(calibrating);
    chart_.on<evSYMNextStep>(calibrating).action(&C::postCalibrate).to(prepared);
    chart_.on<evSYMEnterRunMode>(prepared).action(&C::noteRunMode).to(entering);
    chart_.on<evSYMNextStep>(entering).action(&C::start).to(entered);
    chart_.on<evSYMPrepareModeChange>(entered).action(&C::prepareModeChangeOperation).to(prepared);
    chart_.on<evSYMSystemInitialized>(running).action(&C::systemInitializedNotice);
    chart_.on<evSYMSystemCalibrated>(running).action([](C& o) { o.manager_->onSystemCalibrated(); });
    chart_.on<evSYMFatalError>(booting).to(fatal);
    chart_.on<evSYMFatalError>(running).to(fatal);
    // Never created: prepare-terminate and terminate confirm at once.
    chart_.on<evSYMTerminate>(registered).to(terminationPrepared);
    chart_.on<evSYMTerminate>(booting).to(terminationPrepared);
    chart_.on<evSYMTerminate>(running).to(terminationPrepared);
    chart_.on<evSYMTerminate>(fatal).to(terminationPrepared);
    chart_.on<evSYMTerminate>(terminationPrepared).to(terminating);
    chart_.onTimeout(terminating).action([](C& o) { o.setShouldTerminate(); }).to(ended);
    setRootState(chart_.getRoot());
}

bool CSubSystemRunner::startBehavior() { return OMReactive::startBehavior(); }

THMI::IThreadOwner* CSubSystemRunner::getManager() const { return manager_; }

void CSubSystemRunner::nextStep() {
    // The start step is sent in EnteringRunMode and reports no outcome, so there would be no
    // confirmation to restore a boosted priority.
    if (getState() != EnteringRunMode) booster_.boost();
    // Set before the post, since the runner's thread may begin the step at once and read this
    // time.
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
    // Unlike the posted events, this one stays with the caller when send returns false, so it is
    // deleted here.
    if (send(event)) return true;
    delete event;
    return false;
}

void CSubSystemRunner::systemInitialized() { post(new evSYMSystemInitialized()); }
void CSubSystemRunner::systemCalibrated() { post(new evSYMSystemCalibrated()); }
void CSubSystemRunner::requestTermination() { post(new evSYMTerminate()); }

void CSubSystemRunner::confirmDone() {
    // Traced before reporting: once the system manager hears the confirmation it may request the
    // next step and overwrite stepRequest_.
    durationTrace(phaseName_);
    systemCallback_->confirmDone();
    booster_.restore();
}

void CSubSystemRunner::confirmFailed() {
    durationTrace(phaseName_);
    systemCallback_->confirmFailed();
    booster_.restore();
}

void CSubSystemRunner::beginOperation(const char* what) {
    trace(TCSI::TL_INFO, TCSI::TC_SLAVE, std::string(manager_->getName()) + what);
    stepStart_ = platform::clock::counter();
}

void CSubSystemRunner::durationTrace(const std::string& phase) {
    if (phase.empty() || !trace.isEnabled(TCSI::TL_INFO)) return;
    const uint32_t n = elapsedMs(stepStart_, platform::clock::counter());
    // q is the wait between request and begin, n the work itself. n = 0 with q = 7 gives "elapsed
    // 0 ms (+7 ms)", n = 3 with q = 2 gives "elapsed 3 ms", and n = 0 with q = 2 writes nothing.
    const uint32_t q = elapsedMs(stepRequest_, stepStart_);
    std::string text = std::string(manager_->getName()) + "::" + phase + " elapsed " + std::to_string(n) + " ms";
    if (q >= 5) {
        trace(TCSI::TL_INFO, TCSI::TC_SLAVE, text + " (+" + std::to_string(q) + " ms)");
    } else if (n >= 1) {
        trace(TCSI::TL_INFO, TCSI::TC_SLAVE, text);
    }
}

SYMI::CConfirmationTokenPtr CSubSystemRunner::newToken(const char* phase, SYMI::IManagerCB* callback) {
    // Set while the token is made, so before the manager is called: it may confirm from within the
    // operation, and confirmDone then needs the new name.
    phaseName_ = phase;
    return SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(callback));
}

void CSubSystemRunner::stepDone() {
    systemCallback_->confirmDone();
    booster_.restore();
}

void CSubSystemRunner::stepFailed() {
    systemCallback_->confirmFailed();
    booster_.restore();
}

void CSubSystemRunner::create() {
    beginOperation("->doCreateSubSystem()");
    // From here on terminateOperation calls doTerminate; a runner that was never stepped skips it.
    created_ = true;
    manager_->doCreateSubSystem();
    durationTrace("CreatingSubSystem");
    stepDone();
}

bool CSubSystemRunner::resolveRelations() {
    beginOperation("->doResolveRelations()");
    const bool ok = manager_->doResolveRelations();
    durationTrace("ResolvingRelations");
    return ok;
}

bool CSubSystemRunner::readConfiguration() {
    beginOperation("->doReadConfiguration()");
    const bool ok = manager_->doReadConfiguration();
    durationTrace("ReadingConfiguration");
    return ok;
}

void CSubSystemRunner::initialize() {
    beginOperation("->doInitialize()");
    // Makes prepareTerminate ask the manager instead of confirming by itself.
    initialized_ = true;
    manager_->doInitialize(newToken("Initializing", this));
}

void CSubSystemRunner::calibrate() {
    beginOperation("->doCalibrate()");
    manager_->doCalibrate(newToken("Calibrating", this));
}

void CSubSystemRunner::postCalibrate() {
    beginOperation("->doPostCalibrate()");
    manager_->doPostCalibrate(newToken("PostCalibrating", this));
}

void CSubSystemRunner::noteRunMode(const evSYMEnterRunMode& event) {
    // The entry action of EnteringRunMode gets no event, so the modes are kept in members for it,
    // and the operation is timed from here.
    runMode_ = event.runMode;
    subMode_ = event.subMode;
    const std::string trace = "->doEnterRunMode(" + SYMI::getSystemModeName(runMode_, subMode_) + ")";
    beginOperation(trace.c_str());
}

void CSubSystemRunner::enterRunModeOperation() {
    manager_->doEnterRunMode(runMode_, subMode_, newToken("EnteringRunMode", this));
}

void CSubSystemRunner::start() {
    booster_.restore();
    beginOperation("->doStart()");
    manager_->doStart();
    durationTrace("Starting");
}

void CSubSystemRunner::prepareModeChangeOperation(const evSYMPrepareModeChange& event) {
    beginOperation("->doPrepareModeChange()");
    manager_->doPrepareModeChange(event.runMode, event.subMode, newToken("PreparingModeChange", this));
}

void CSubSystemRunner::systemInitializedNotice() {
    // Timed with a local start, which leaves stepStart_ and phaseName_ of the step operations
    // untouched.
    const uint64_t start = platform::clock::counter();
    manager_->onSystemInitialized();
    const uint32_t ms = elapsedMs(start, platform::clock::counter());
    if (ms > 5) {
        trace(TCSI::TL_INFO, TCSI::TC_SLAVE,
              std::string(manager_->getName()) + "->onSystemInitialized() elapsed " + std::to_string(ms) + " ms");
    }
}

void CSubSystemRunner::prepareTerminate() {
    if (!initialized_) {
        // Never initialised: there is nothing to prepare (confirmed at once).
        systemCallback_->confirmDone();
        return;
    }
    beginOperation("->doPrepareTerminate()");
    // The token below reports straight to the system manager and not through confirmDone here;
    // with the name cleared, a late confirmation of an earlier step writes no duration.
    phaseName_.clear();
    manager_->doPrepareTerminate(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(systemCallback_)));
}

void CSubSystemRunner::terminateOperation() {
    if (created_) {
        beginOperation("->doTerminate()");
        manager_->doTerminate();
    }
}

}  // namespace SYM
