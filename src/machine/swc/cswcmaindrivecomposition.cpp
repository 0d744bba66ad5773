/*
 * Connects the main drive operations to one upper shaft control at a time. registerMainDrive
 * obtains the control from its manager, passes it to the fade-and-break controller and installs
 * this object as callback; start and stop events then travel through the base class to the sewing
 * controller. Until doUnregisterMainDrive the set and revoke operations act on that control, and
 * without a control they do nothing. The names of the last conditions are remembered, so that
 * threadless stitching can replace them on the control and they can be put back later.
 */
#include "swc/cswcmaindrivecomposition.h"

#include "fatal/assertionfailed.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "swc/cswcfadeandbreakcontroller.h"
#include "usci/iuppershaftcontrol.h"
#include "usci/iuppershaftcontrolmgr.h"

namespace SWC {

namespace {

constexpr int32_t kCSwcMainDriveCompositionThreadlessStitching = PARI::TQX_THREADLESS_STITCHING;
// Regular sewing and free-hand sewing both register with this mode; the stitch regulator mode
// below is used for DQP alone.
constexpr int32_t kCSwcMainDriveCompositionSewing = 0;
constexpr int32_t kCSwcMainDriveCompositionStitchRegulator = 2;

// Reads the parameter afresh on each call, so a change counts from the next setConditions() on. A
// parameter without a value means off, and a value other than 0 means on.
bool cswcMainDriveCompositionThreadless() {
    const auto parameter =
        PARI::CMsgPARParameterChanged::getCurrentParameter(kCSwcMainDriveCompositionThreadlessStitching);
    // Has to come first, because the next line dereferences both the parameter and its value.
    if (!PARI::parameterHasValue(parameter, PARI::CParameter::TEMP, true)) return false;
    return parameter->getValue(PARI::CParameter::TEMP, true)->asLong() != 0;
}

}  // namespace

CSwcMainDriveComposition::CSwcMainDriveComposition(ISewingController* controller, OMThread* thread)
    : CSwcMainDrive(controller), thread_(thread) {
    // The pointer is used for calls and the list entry for deletion; both name the same object,
    // which therefore is deleted once, in the destructor.
    itsCSwcFadeAndBreakController_ = new CSwcFadeAndBreakController(thread);
    TQX_CHECK(itsCSwcFadeAndBreakController_ != nullptr);
    ownedParts_.push_back(itsCSwcFadeAndBreakController_);
}

CSwcMainDriveComposition::~CSwcMainDriveComposition() {
    for (ASwcObject* part : ownedParts_) delete part;
    ownedParts_.clear();
}

// The value is not used: the confirmation goes out through the inherited confirm(), just as
// enable() and disable() below switch the before-start registration.
void CSwcMainDriveComposition::doConfirmReadyForStart(int32_t) { confirm(); }

void CSwcMainDriveComposition::doDisableStart() {
    if (itsIUpperShaftControl_ != nullptr) itsIUpperShaftControl_->disableStart();
}

void CSwcMainDriveComposition::doEnableStart() {
    if (itsIUpperShaftControl_ != nullptr) itsIUpperShaftControl_->enableStart();
}

// Success depends on the fade-and-break controller alone; no shaft control is needed yet, as that
// comes with registration.
bool CSwcMainDriveComposition::doInitialize() { return itsCSwcFadeAndBreakController_->startBehavior(); }

void CSwcMainDriveComposition::doRegisterImmediatelyBeforeStart() { enable(); }

void CSwcMainDriveComposition::doRegisterMainDriveForDQP() {
    registerMainDrive(kCSwcMainDriveCompositionStitchRegulator);
}

void CSwcMainDriveComposition::doRegisterMainDriveForDQPFreeHandSewing() {
    registerMainDrive(kCSwcMainDriveCompositionSewing);
}

void CSwcMainDriveComposition::doRegisterMainDriveForRegularSewing() {
    registerMainDrive(kCSwcMainDriveCompositionSewing);
}

// This and the following release operations return the answer of the fade-and-break controller; a
// missing controller counts as not released.
bool CSwcMainDriveComposition::doReleaseBreakAtBottom() {
    return itsCSwcFadeAndBreakController_ != nullptr && itsCSwcFadeAndBreakController_->releaseBreakAtBottom();
}

bool CSwcMainDriveComposition::doReleaseBreakAtPreselected() {
    return itsCSwcFadeAndBreakController_ != nullptr && itsCSwcFadeAndBreakController_->releaseBreakAtPreselected();
}

bool CSwcMainDriveComposition::doReleaseBreakAtTop() {
    return itsCSwcFadeAndBreakController_ != nullptr && itsCSwcFadeAndBreakController_->releaseBreakAtTop();
}

bool CSwcMainDriveComposition::doReleaseCancelFading() {
    return itsCSwcFadeAndBreakController_ != nullptr && itsCSwcFadeAndBreakController_->releaseCancelFading();
}

bool CSwcMainDriveComposition::doReleaseNeedleToggle() {
    return itsCSwcFadeAndBreakController_ != nullptr && itsCSwcFadeAndBreakController_->releaseNeedleToggle();
}

bool CSwcMainDriveComposition::doReleaseStartFading() {
    return itsCSwcFadeAndBreakController_ != nullptr && itsCSwcFadeAndBreakController_->releaseStartFading();
}

bool CSwcMainDriveComposition::doReleaseStopPositionReached() {
    return itsCSwcFadeAndBreakController_ != nullptr && itsCSwcFadeAndBreakController_->releaseStopPositionReached();
}

// Both steps need the shaft control, so doUnregisterMainDrive calls this while the pointer is
// still set.
void CSwcMainDriveComposition::doRevokeAllRestrictions() {
    doEnableStart();
    doRevokeSpeedRestriction();
}

// Changes nothing: conditions stay on the control until others are set or the control is given
// back.
void CSwcMainDriveComposition::doRevokeConditions() {}

// Puts the remembered names back. Example: after doSetConditionsForSewingMode() both names are
// "SWC_SewingMode"; threadless stitching sets "SWC_PunchingMode" on the control without touching
// the members, and this call sets "SWC_SewingMode" again.
void CSwcMainDriveComposition::doRevokeConditionsForThreadlessSitchingMode() {
    if (itsIUpperShaftControl_ == nullptr) return;
    itsIUpperShaftControl_->setStartCondition(startConditionName_);
    itsIUpperShaftControl_->setRunCondition(runConditionName_);
}

void CSwcMainDriveComposition::doRevokeSpeedRestriction() {
    if (itsIUpperShaftControl_ != nullptr)
        itsIUpperShaftControl_->setSpeedLimit(USCI::IUpperShaftControl::kNoSpeedLimit);
}

// Common path of the mode setters. Threadless stitching takes precedence over the requested mode:
// the control gets the punching conditions and the remembered names keep their earlier values.
void CSwcMainDriveComposition::setConditions(const char* name) {
    if (itsIUpperShaftControl_ == nullptr) return;
    if (cswcMainDriveCompositionThreadless()) {
        doSetConditionsForThreadlessStitchingMode();
        return;
    }
    startConditionName_ = name;
    runConditionName_ = name;
    itsIUpperShaftControl_->setStartCondition(startConditionName_);
    itsIUpperShaftControl_->setRunCondition(runConditionName_);
}

void CSwcMainDriveComposition::doSetConditionsForDQPMode() { setConditions("SWC_DQPMode"); }
// Free-hand sewing shares the DQP conditions although it registers with the plain sewing mode, so
// the two choices must be read separately.
void CSwcMainDriveComposition::doSetConditionsForFreeHandSewingMode() { setConditions("SWC_DQPMode"); }
void CSwcMainDriveComposition::doSetConditionsForServiceBalanceAdjustmentMode() {
    setConditions("SWC_ServiceBalanceAdjustmentMode");
}
void CSwcMainDriveComposition::doSetConditionsForSewingMode() { setConditions("SWC_SewingMode"); }

// Writes to the control directly and leaves the remembered names alone; storing the punching name
// would leave the revoke operation nothing to go back to.
void CSwcMainDriveComposition::doSetConditionsForThreadlessStitchingMode() {
    if (itsIUpperShaftControl_ == nullptr) return;
    itsIUpperShaftControl_->setStartCondition("SWC_PunchingMode");
    itsIUpperShaftControl_->setRunCondition("SWC_PunchingMode");
}

void CSwcMainDriveComposition::doSetSpeedRestriction(int32_t speed) {
    if (itsIUpperShaftControl_ != nullptr) itsIUpperShaftControl_->setSpeedLimit(speed);
}

void CSwcMainDriveComposition::doUnregisterImmediatelyBeforeStart() { disable(); }

// Undoes registerMainDrive. The stop is reported first, whether or not the machine was running,
// because no event can arrive once the callbacks are cleared. Restrictions are lifted while the
// control can still be reached. A second call finds a null pointer and returns at once.
void CSwcMainDriveComposition::doUnregisterMainDrive() {
    if (itsIUpperShaftControl_ == nullptr) return;
    onMachineStopped();
    doRevokeAllRestrictions();
    itsIUpperShaftControl_->clearCallback(this);
    itsIUpperShaftControl_->clearSecondCallback(this);
    // The fade-and-break controller and this object both drop the pointer before the manager
    // destroys the control; otherwise one of them would keep an address that is no longer valid.
    itsCSwcFadeAndBreakController_->setItsIUpperShaftControl(nullptr);
    itsIUpperShaftControl_ = nullptr;
    // The control is given back by thread and not by pointer, so it has to be the same thread that
    // create() received.
    if (USCI::IUpperShaftControlMGR* manager = USCI::IUpperShaftControlMGR::getInstance()) manager->destroy(thread_);
}

bool CSwcMainDriveComposition::setSwcDQPStopController() { return false; }
bool CSwcMainDriveComposition::setSwcStopController() { return false; }

void CSwcMainDriveComposition::startFading() { itsCSwcFadeAndBreakController_->startFading(); }

// Leaves the object without a control when there is no manager or it creates none; later calls are
// then skipped quietly. An earlier control is not given back here, so each registration needs its
// doUnregisterMainDrive before the next one.
void CSwcMainDriveComposition::registerMainDrive(int32_t mode) {
    USCI::IUpperShaftControlMGR* manager = USCI::IUpperShaftControlMGR::getInstance();
    if (manager == nullptr) {
        itsIUpperShaftControl_ = nullptr;
        return;
    }
    itsIUpperShaftControl_ = manager->create(mode, thread_);
    if (itsIUpperShaftControl_ == nullptr) return;
    // Done before the callbacks are installed, so that the fade-and-break controller is already
    // connected when the first shaft event arrives.
    itsCSwcFadeAndBreakController_->setItsIUpperShaftControl(itsIUpperShaftControl_);
    itsIUpperShaftControl_->setCallback(this);
    itsIUpperShaftControl_->setSecondCallback(this);
}

void CSwcMainDriveComposition::notifyMachineStarted() { onMachineStarted(); }
// The soft-stop flag is dropped: either kind of stop clears the running flag and informs the
// controller.
void CSwcMainDriveComposition::notifyMachineStopped(bool) { onMachineStopped(); }

// The message content is not read; the sewing controller receives a constant 0, here and for the
// failure below.
void CSwcMainDriveComposition::onMsgUMSImmediatelyBeforeStart(const UMSI::CMsgUMSImmediatelyBeforeStart&) {
    notifyImmediatelyBeforeStart(0);
}

void CSwcMainDriveComposition::onMsgUMSImmediatelyBeforeStartFailed(const UMSI::CMsgUMSImmediatelyBeforeStartFailed&) {
    notifyImmediatelyBeforeStartFailed(0);
}

}  // namespace SWC
