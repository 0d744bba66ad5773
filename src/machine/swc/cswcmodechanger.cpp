/*
 * Leads the sewing controller through its modes with a state chart. An enter event picks one of
 * four CSwcMode objects and enters sewingMode, evSWCDoStart moves on to sewingWorking, and the
 * entry and exit actions there connect and release the main drive. A mode change either parks in
 * SewingSilent, from where work can resume, or stops the mode and waits in readyForModeChange.
 * Termination takes two events: evSWCPrepareTerminate leads to readyToTerminate, and only there
 * does evSWCTerminate delete the controller and the stitch manager.
 */
#include "swc/cswcmodechanger.h"

#include "fatal/assertionfailed.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "swc/csewingcontroller.h"
#include "swc/cstitchmanager.h"
#include "swc/cswcmaindrive.h"
#include "swc/cswcmodedqpfreehandsewing.h"
#include "swc/cswcmodedqpsewing.h"
#include "swc/cswcmoderegularsewing.h"
#include "swc/cswcmodeservicebalanceadjustmentsewing.h"
#include "swc/swcevents.h"
#include "swc/swctrace.h"
#include "swci/isewingcontrollermgr.h"

namespace SWC {

namespace {

constexpr int32_t kChangerEmbroidery = 1;
// Handed to doStopMode on termination; as it is not 1, the base mode saves no combination.
constexpr int32_t kChangerTerminationRunMode = 9;
// This and the next are sub modes; resumeFromSilent compares them with the sub mode that led into
// silence.
constexpr int32_t kChangerCutThreadAndRaisePresserFoot = 152;
constexpr int32_t kChangerRaisePresserFoot = 154;
constexpr int32_t kChangerElementPatternIndex = PARI::SEW_ELEMENT_PATTERN_INDEX;
constexpr uint16_t kChangerTieUpStitches = PARI::TQX_TIE_UP_STITCHES;

void changerInfo(const char* text) { trace(TCSI::TL_INFO, text); }

}  // namespace

CSwcModeChanger::CSwcModeChanger(const std::string& name, CStitchManager* stitchManager,
                                 SWCI::ISewingControllerMGR* manager, OMThread* thread)
    : OMReactive(thread), name_(name), itsCSewingControllerMGR_(manager) {
    TQX_CHECK(stitchManager != nullptr);
    build(stitchManager, new CSewingController(name_, stitchManager, manager));
}

// Takes over the given controller: like the stitch manager it is deleted in releaseParts(), so the
// caller must not delete it after termination.
CSwcModeChanger::CSwcModeChanger(const std::string& name, CStitchManager* stitchManager,
                                 SWCI::ISewingControllerMGR* manager, OMThread* thread, ISewingController* controller)
    : OMReactive(thread), name_(name), itsCSewingControllerMGR_(manager) {
    TQX_CHECK(stitchManager != nullptr);
    build(stitchManager, controller);
}

// Describes the chart first and sets the members afterwards. The actions reach controller, stitch
// manager and modes only through the object when they run, which is after initialize() has started
// the behaviour, so the order does no harm here.
void CSwcModeChanger::build(CStitchManager* stitchManager, ISewingController* controller) {
    using C = CSwcModeChanger;
    using Change = toSWCPrepareModeChange_CSwcModeChanger_Event;
    auto standby = chart_.leaf("standby").entry([](C&) { changerInfo(" -----> Standby entered "); });
    auto sewingMode = chart_.orState("sewingMode")
                          .entry([](C& o) {
                              // The result of doStartMode() is not evaluated: the state is entered
                              // even when the preparation fails, and the base mode reports that
                              // failure itself.
                              o.currentMode_->doStartMode();
                              o.sewingModeActive_ = true;
                              changerInfo(" -----> Sewing Mode entered");
                          })
                          .exit([](C& o) { o.sewingModeActive_ = false; });
    // Entry and exit form a pair: what enterSewingWork connects, leaveSewingWork takes back,
    // whichever transition leaves the state.
    auto sewingWorking = chart_.leaf("sewingWorking", sewingMode).entry(&C::enterSewingWork).exit(&C::leaveSewingWork);
    auto silent = chart_.leaf("SewingSilent", sewingMode)
                      .entry([](C& o) {
                          changerInfo(" -----> silent entered");
                          // Set before the controller goes silent and cleared after it has come
                          // back, so the flag covers both calls completely.
                          o.silent_ = true;
                          o.itsCSewingController_->enterSilentMode();
                      })
                      .exit([](C& o) {
                          changerInfo(" -----> silent exit");
                          o.itsCSewingController_->exitSilentMode();
                          o.silent_ = false;
                      });
    // First substate of sewingMode: the mode is prepared, but the main drive is registered only
    // when evSWCDoStart leads on to sewingWorking.
    auto initialized = chart_.leaf("sewingModeInitialized", sewingMode).initial().entry([](C&) {
        changerInfo(" -----> init in sewingMode entered ");
    });
    auto readyToTerminate =
        chart_.leaf("readyToTerminate").entry([](C&) { changerInfo(" -----> readyForTerminate entered "); });
    auto readyForModeChange =
        chart_.leaf("readyForModeChange").entry([](C&) { changerInfo(" -----> readyForModeChange entered"); });

    // Shared by the two transitions that really end sewing. The mode receives the new run mode
    // when it stops, so the base can save the combination for embroidery; the request is then
    // stored for the next selectRegularMode().
    auto leaveToReady = [](C& o, Change& e) {
        o.leaveSewing();
        o.currentMode_->doStopMode(e.runMode);
        o.storePrepared(e);
    };
    // Sewing can be entered from both states in the same ways. The action must choose currentMode_
    // before the entry of sewingMode calls doStartMode() on it.
    for (auto from : {standby, readyForModeChange}) {
        chart_.on<evSWCEnterSewingMode>(from).action(&C::selectRegularMode).to(sewingMode);
        chart_.on<evSWCEnterDQPSewingMode>(from).action([](C& o) { o.selectMode(o.dqpMode_); }).to(sewingMode);
        chart_.on<evSWCEnterFreeHandSewing>(from).action([](C& o) { o.selectMode(o.freeHandMode_); }).to(sewingMode);
        chart_.on<evSWCEnterServiceBalanceAdjustmentMode>(from)
            .action([](C& o) { o.selectMode(o.balanceMode_); })
            .to(sewingMode);
    }
    chart_.on<evSWCPrepareTerminate>(standby).to(readyToTerminate);
    chart_.on<evSWCDoStart>(initialized).to(sewingWorking);
    // Goes silent instead of stopping when the manager classes the requested run mode and sub mode
    // as standby. Otherwise the unguarded transition of the enclosing sewingMode applies and
    // sewing ends.
    chart_.on<Change>(sewingWorking)
        .guard([](C& o, Change& e) { return o.isStandbyModeGuard(&e); })
        .action([](C& o, Change& e) {
            o.storePrepared(e);
            o.itsCSewingController_->disableMsgBusHandling();
        })
        .to(silent);
    // The way back to work is open only when the manager classes the request as sewing; for other
    // requests the unguarded transition below leaves sewing for good.
    chart_.on<Change>(silent)
        .guard([](C& o, Change& e) { return o.isSewingModeGuard(&e); })
        .action([](C& o, Change& e) {
            o.resumeFromSilent();
            o.storePrepared(e);
        })
        .to(sewingWorking);
    chart_.on<Change>(silent).action(leaveToReady).to(readyForModeChange);
    // Serves the substates that do not take the event themselves: sewingModeInitialized, and
    // sewingWorking when its guard refuses.
    chart_.on<Change>(sewingMode).action(leaveToReady).to(readyForModeChange);
    chart_.on<evSWCPrepareTerminate>(sewingMode)
        .action([](C& o) {
            o.leaveSewing();
            o.currentMode_->doStopMode(kChangerTerminationRunMode);
            o.itsCSewingController_->prepareTerminate();
        })
        .to(readyToTerminate);
    // Embroidery has no state of its own here: the chart stays in readyForModeChange and only the
    // function chains are switched off, so a later enter event still finds its transition.
    chart_.on<evSWCEnterEmbroideryMode>(readyForModeChange)
        .action([](C& o) { o.itsCSewingController_->disableFunctionChains(); })
        .to(readyForModeChange);
    chart_.on<evSWCPrepareTerminate>(readyForModeChange)
        .action([](C& o) { o.itsCSewingController_->prepareTerminate(); })
        .to(readyToTerminate);
    // Has no target state because the action ends the behaviour and deletes the parts that further
    // transitions would need.
    chart_.on<evSWCTerminate>(readyToTerminate).action(&C::terminateAll);
    setRootState(chart_.getRoot());

    itsCStitchManager_ = stitchManager;
    itsCSewingController_ = controller;
    TQX_CHECK(itsCSewingController_ != nullptr);
    itsCStitchManager_->setItsISewingController(itsCSewingController_);
    // The four modes are created once and kept until the destructor; changing the mode only moves
    // currentMode_, which starts with regular sewing and is therefore never null after this point.
    regularMode_ = new CSwcModeRegularSewing(itsCSewingController_, itsCStitchManager_);
    balanceMode_ = new CSwcModeServiceBalanceAdjustmentSewing(itsCSewingController_, itsCStitchManager_);
    dqpMode_ = new CSwcModeDqpSewing(itsCSewingController_, itsCStitchManager_);
    freeHandMode_ = new CSwcModeDqpFreeHandSewing(itsCSewingController_, itsCStitchManager_);
    currentMode_ = regularMode_;
    // Notes a registration that already exists, so that it is treated like one interrupted by
    // leaveSewingWork.
    restartRegistration_ = itsCSewingController_->isRegisteredForImmediatelyBeforeStart();
}

// After terminateAll the controller pointer is null and the preparation is skipped; it is needed
// only when the object goes away without that event.
CSwcModeChanger::~CSwcModeChanger() {
    if (itsCSewingController_ != nullptr) itsCSewingController_->prepareTerminate();
    delete regularMode_;
    delete balanceMode_;
    delete dqpMode_;
    delete freeHandMode_;
}

bool CSwcModeChanger::readConfiguration() { return itsCSewingController_->readConfiguration(); }

// The controller is initialized even when the behaviour failed to start, because its call stands
// to the left of &&. With result false and a successful controller the answer is still false, but
// the controller is ready.
bool CSwcModeChanger::initialize() {
    bool result = startBehavior();
    if (!result) trace(TCSI::TL_WARNING, "  confirm failed ----> itsCSwcModeChanger::startBehavior()");
    return itsCSewingController_->initialize() && result;
}

// Has an effect only in sewingModeInitialized, the one state with a transition for this event.
void CSwcModeChanger::doStart() { post(new evSWCDoStart()); }
// The confirmation token moves into the event, here and in the requests below, so the caller's
// token has been given away after the call.
void CSwcModeChanger::enterSewingMode(SYMI::CConfirmationTokenPtr token) {
    post(new evSWCEnterSewingMode(std::move(token)));
}
void CSwcModeChanger::enterEmbroideryMode(SYMI::CConfirmationTokenPtr token) {
    post(new evSWCEnterEmbroideryMode(std::move(token)));
}
void CSwcModeChanger::enterFreeHandSewing(SYMI::CConfirmationTokenPtr token) {
    post(new evSWCEnterFreeHandSewing(std::move(token)));
}
void CSwcModeChanger::enterDqpSewingMode(SYMI::CConfirmationTokenPtr token) {
    post(new evSWCEnterDQPSewingMode(std::move(token)));
}
void CSwcModeChanger::enterServiceBalanceAdjustmentMode(SYMI::CConfirmationTokenPtr token) {
    post(new evSWCEnterServiceBalanceAdjustmentMode(std::move(token)));
}
void CSwcModeChanger::prepareTerminate(SYMI::CConfirmationTokenPtr token) {
    post(new evSWCPrepareTerminate(std::move(token)));
}

// Carries no token, unlike the enter requests, and goes through dispatchNow instead of post. The
// two numbers become runMode and subMode of the event, which guards and actions read.
void CSwcModeChanger::prepareModeChange(int32_t runMode, int32_t subMode) {
    dispatchNow<toSWCPrepareModeChange_CSwcModeChanger_Event>(runMode, subMode);
}

// Leaves the classification to the manager instance, which must exist; a missing event counts as
// no match. isSewingModeGuard works the same way.
bool CSwcModeChanger::isStandbyModeGuard(const toSWCPrepareModeChange_CSwcModeChanger_Event* event) {
    if (event == nullptr) return false;
    SWCI::ISewingControllerMGR* manager = SWCI::ISewingControllerMGR::getInstance();
    TQX_CHECK(manager != nullptr);
    return manager->isStandbyMode(event->runMode, event->subMode);
}

bool CSwcModeChanger::isSewingModeGuard(const toSWCPrepareModeChange_CSwcModeChanger_Event* event) {
    if (event == nullptr) return false;
    SWCI::ISewingControllerMGR* manager = SWCI::ISewingControllerMGR::getInstance();
    TQX_CHECK(manager != nullptr);
    return manager->isSewingMode(event->runMode, event->subMode);
}

const char* CSwcModeChanger::getStateName() const { return chart_.getCurrentStateName(""); }

// Runs on each enter event, so the needle bar clutch is toggled even when the chosen mode is the
// one already current.
void CSwcModeChanger::selectMode(CSwcMode* mode) {
    TQX_CHECK(mode != nullptr);
    currentMode_ = mode;
    itsCSewingController_->toggleNeedleBarClutch();
}

// preparedRunMode_ still holds the run mode of the last change request, so 1 means that sewing was
// left for embroidery.
void CSwcModeChanger::selectRegularMode() {
    selectMode(regularMode_);
    // Sewing comes back from embroidery: its settings are restored.
    if (preparedRunMode_ == kChangerEmbroidery) itsCStitchManager_->saveSettings();
}

// The order matters: the main drive is registered first because conditions set without a shaft
// control are ignored. Message handling is opened only when drive, conditions and before-start
// registration stand.
void CSwcModeChanger::enterSewingWork() {
    changerInfo(" >>>>>>>>>> sewingWorkingEnter ");
    currentMode_->doRegisterMainDrive();
    currentMode_->doSetConditions();
    itsCSewingController_->setRecalculateMaxDifferenceCoords(true);
    // Renews the before-start registration only if one was noted earlier and none exists now.
    // Clearing the flag keeps the next entry from registering on its own, unless leaveSewingWork
    // notes a registration again.
    if (restartRegistration_ && !itsCSewingController_->isRegisteredForImmediatelyBeforeStart()) {
        restartRegistration_ = false;
        itsCSewingController_->registerImmediatelyBeforeStart();
    }
    itsCSewingController_->enableMsgBusHandling();
    itsCSewingController_->setMsgBusAllowed(true);
    // Comes last because the republished pattern index would otherwise meet message handling that
    // is still switched off.
    itsCSewingController_->republishParameter(kChangerElementPatternIndex);
}

// Takes the work state back while the main drive is still connected: conditions are revoked before
// the drive is unregistered.
void CSwcModeChanger::leaveSewingWork() {
    changerInfo(" <<<<<<<<<< sewingWorkingExit ");
    CSwcMainDrive* mainDrive = itsCSewingController_->getItsCSwcMainDrive();
    // A machine still running is reported as stopped by hand, since its own stop event can no
    // longer arrive after the drive is unregistered.
    if (mainDrive != nullptr && itsCSewingController_->isMachineRunning()) mainDrive->onMachineStopped();
    if (itsCSewingController_->isRegisteredForImmediatelyBeforeStart()) {
        // Remembered before unregistering, so that the next enterSewingWork restores the
        // registration. Example: registered on leaving gives true here; on return it registers
        // again and sets the flag to false.
        restartRegistration_ = true;
        itsCSewingController_->unregisterImmediatelyBeforeStart();
    }
    currentMode_->doRevokeConditions();
    currentMode_->doUnregisterMainDrive();
}

void CSwcModeChanger::leaveSewing() { itsCSewingController_->refreshNeedleBarClutch(); }

// Must run before storePrepared(), since preparedSubMode_ still has to be the one that led into
// silence. Example: silence began with sub mode 152 and a sewing request follows; the stored 152
// triggers notifyRegularSupplierReady(). Storing the request first would test the new sub mode
// instead.
void CSwcModeChanger::resumeFromSilent() {
    if (preparedSubMode_ == kChangerCutThreadAndRaisePresserFoot || preparedSubMode_ == kChangerRaisePresserFoot)
        itsCSewingController_->notifyRegularSupplierReady();
    const auto tieUp = PARI::CMsgPARParameterChanged::getCurrentParameter(kChangerTieUpStitches);
    const PARI::CVariant* count = tieUp.isNull() ? nullptr : tieUp->getValue(PARI::CParameter::TEMP, true);
    // A missing parameter, a missing or null value and a count of 0 or less release nothing; a
    // count of 3 releases 3 tie-up stitches.
    if (count != nullptr && !count->isNull() && count->asLong() > 0)
        itsCSewingController_->releaseDedicatedTieUpStitches(count->asLong());
    // Counterpart of disableMsgBusHandling() in the transition to silence; without it the
    // controller would update its stitch with message handling still off.
    itsCSewingController_->enableMsgBusHandling();
    itsCSewingController_->setNeedleBarClutchRequired(false);
    itsCSewingController_->updateCurrentStitch(-1, false);
}

void CSwcModeChanger::storePrepared(const toSWCPrepareModeChange_CSwcModeChanger_Event& event) {
    preparedRunMode_ = event.runMode;
    preparedSubMode_ = event.subMode;
}

// The controller goes first because it was given the stitch manager and may still need it while
// being deleted. The null pointers tell the destructor that nothing is left to prepare.
void CSwcModeChanger::releaseParts() {
    delete itsCSewingController_;
    itsCSewingController_ = nullptr;
    delete itsCStitchManager_;
    itsCStitchManager_ = nullptr;
}

// The check stops a second run, which would find the pointer already cleared. terminate() comes
// last, after the parts are gone, so nothing behind it may use controller or stitch manager.
void CSwcModeChanger::terminateAll() {
    TQX_CHECK(itsCStitchManager_ != nullptr);
    releaseParts();
    terminate();
}

}  // namespace SWC
