/*
 * Supplies the defaults of the main drive link. Most operations trace their own name at error
 * level and end in the fatal assertion, so a derived class has to override those its callers
 * reach; doInitialize, setSwcStopController and startFading are the quiet exceptions. The rest is
 * a relay: start and stop events update running_ and then go on to the sewing controller, and the
 * before-start notifications are handed to it with their value unchanged.
 */
#include "swc/cswcmaindrive.h"

#include <string>

#include "fatal/assertionfailed.h"
#include "swc/isewingcontroller.h"
#include "swc/swctrace.h"

namespace SWC {

namespace {

// Several bool operations below consist of this call alone and have no return statement. That
// holds only because the function never comes back; if it could return, they would run off their
// end without a value. The caller passes its own __LINE__, so the assertion points at the
// operation and not at this helper.
[[noreturn]] void cswcMainDriveBaseFatal(const char* operation, int line) {
    trace(TCSI::TL_ERROR, std::string("CSwcMainDrive::") + operation + "()  base class does nothing");
    ::assertionFailedAt(__FILE__, line);
}

// Same as above for operations with an argument, which goes into the trace:
// doSetSpeedRestriction(300) writes "CSwcMainDrive::doSetSpeedRestriction( 300 )  base class does
// nothing".
[[noreturn]] void cswcMainDriveBaseFatalWith(const char* operation, int32_t value, int line) {
    trace(TCSI::TL_ERROR,
          std::string("CSwcMainDrive::") + operation + "( " + std::to_string(value) + " )  base class does nothing");
    ::assertionFailedAt(__FILE__, line);
}

}  // namespace

// A null controller is refused here because the notification methods below dereference the pointer
// without testing it again.
CSwcMainDrive::CSwcMainDrive(ISewingController* controller) : itsISewingController_(controller) {
    TQX_CHECK(controller != nullptr);
}

CSwcMainDrive::~CSwcMainDrive() = default;

void CSwcMainDrive::doConfirmReadyForStart(int32_t value) {
    cswcMainDriveBaseFatalWith("doConfirmReadyForStart", value, __LINE__);
}
void CSwcMainDrive::doDisableStart() { cswcMainDriveBaseFatal("doDisableStart", __LINE__); }
void CSwcMainDrive::doEnableStart() { cswcMainDriveBaseFatal("doEnableStart", __LINE__); }
// Not fatal, unlike its neighbours: with nothing to start, the base simply answers false.
bool CSwcMainDrive::doInitialize() { return false; }
void CSwcMainDrive::doRegisterImmediatelyBeforeStart() {
    cswcMainDriveBaseFatal("doRegisterImmediatelyBeforeStart", __LINE__);
}
void CSwcMainDrive::doRegisterMainDriveForDQP() { cswcMainDriveBaseFatal("doRegisterMainDriveForDQP", __LINE__); }
void CSwcMainDrive::doRegisterMainDriveForDQPFreeHandSewing() {
    cswcMainDriveBaseFatal("doRegisterMainDriveForDQPFreeHandSewing", __LINE__);
}
void CSwcMainDrive::doRegisterMainDriveForRegularSewing() {
    cswcMainDriveBaseFatal("doRegisterMainDriveForRegularSewing", __LINE__);
}
bool CSwcMainDrive::doReleaseBreakAtBottom() { cswcMainDriveBaseFatal("doReleaseBreakAtBottom", __LINE__); }
bool CSwcMainDrive::doReleaseBreakAtPreselected() { cswcMainDriveBaseFatal("doReleaseBreakAtPreselected", __LINE__); }
bool CSwcMainDrive::doReleaseBreakAtTop() { cswcMainDriveBaseFatal("doReleaseBreakAtTop", __LINE__); }
bool CSwcMainDrive::doReleaseCancelFading() { cswcMainDriveBaseFatal("doReleaseCancelFading", __LINE__); }
bool CSwcMainDrive::doReleaseNeedleToggle() { cswcMainDriveBaseFatal("doReleaseNeedleToggle", __LINE__); }
bool CSwcMainDrive::doReleaseStartFading() { cswcMainDriveBaseFatal("doReleaseStartFading", __LINE__); }
bool CSwcMainDrive::doReleaseStopPositionReached() { cswcMainDriveBaseFatal("doReleaseStopPositionReached", __LINE__); }
void CSwcMainDrive::doRevokeAllRestrictions() { cswcMainDriveBaseFatal("doRevokeAllRestrictions", __LINE__); }
void CSwcMainDrive::doRevokeConditions() { cswcMainDriveBaseFatal("doRevokeConditions", __LINE__); }
void CSwcMainDrive::doRevokeConditionsForThreadlessSitchingMode() {
    cswcMainDriveBaseFatal("doRevokeConditionsForThreadlessSitchingMode", __LINE__);
}
void CSwcMainDrive::doRevokeSpeedRestriction() { cswcMainDriveBaseFatal("doRevokeSpeedRestriction", __LINE__); }
void CSwcMainDrive::doSetConditionsForDQPMode() { cswcMainDriveBaseFatal("doSetConditionsForDQPMode", __LINE__); }
void CSwcMainDrive::doSetConditionsForFreeHandSewingMode() {
    cswcMainDriveBaseFatal("doSetConditionsForFreeHandSewingMode", __LINE__);
}
void CSwcMainDrive::doSetConditionsForServiceBalanceAdjustmentMode() {
    cswcMainDriveBaseFatal("doSetConditionsForServiceBalanceAdjustmentMode", __LINE__);
}
void CSwcMainDrive::doSetConditionsForSewingMode() { cswcMainDriveBaseFatal("doSetConditionsForSewingMode", __LINE__); }
void CSwcMainDrive::doSetConditionsForThreadlessStitchingMode() {
    cswcMainDriveBaseFatal("doSetConditionsForThreadlessStitchingMode", __LINE__);
}
void CSwcMainDrive::doSetSpeedRestriction(int32_t speed) {
    cswcMainDriveBaseFatalWith("doSetSpeedRestriction", speed, __LINE__);
}
void CSwcMainDrive::doUnregisterImmediatelyBeforeStart() {
    cswcMainDriveBaseFatal("doUnregisterImmediatelyBeforeStart", __LINE__);
}
void CSwcMainDrive::doUnregisterMainDrive() { cswcMainDriveBaseFatal("doUnregisterMainDrive", __LINE__); }

// Reports the last event received and does not ask the hardware; it is false until the first
// onMachineStarted().
bool CSwcMainDrive::isRunning() { return running_; }

void CSwcMainDrive::notifyImmediatelyBeforeStart(int32_t value) {
    itsISewingController_->notifyImmediatelyBeforeStart(value);
}

void CSwcMainDrive::notifyImmediatelyBeforeStartFailed(int32_t value) {
    itsISewingController_->notifyImmediatelyBeforeStartFailed(value);
}

// The flag changes before the controller is told, so a controller that calls isRunning() from
// inside the notification already sees the new state.
void CSwcMainDrive::onMachineStarted() {
    running_ = true;
    itsISewingController_->notifyMachineStarted();
}

// Besides the shaft's own stop event, unregistering the drive and leaving the working state call
// this too. The old flag is not tested, so a repeated call notifies the controller again.
void CSwcMainDrive::onMachineStopped() {
    running_ = false;
    itsISewingController_->notifyMachineStopped();
}

bool CSwcMainDrive::setSwcDQPStopController() { cswcMainDriveBaseFatal("setSwcDQPStopController", __LINE__); }
bool CSwcMainDrive::setSwcStopController() { return false; }
void CSwcMainDrive::startFading() {}

}  // namespace SWC
