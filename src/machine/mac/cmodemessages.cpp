#include "mac/cmodemessages.h"

#include "mac/cmodecontroller.h"
#include "mac/cpreviousmodestack.h"
#include "pari/cparameter.h"

namespace MAC {

CModeMessages::CModeMessages(CModeController* controller) : controller_(controller) {
    subscribe(CModeController::kStitchRegulatorFootParameter, true);
}

CModeMessages::~CModeMessages() { subscribe(CModeController::kStitchRegulatorFootParameter, false); }

void CModeMessages::onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) {
    MMU::CRcPtrConst<PARI::CParameter> parameter = message.getParameter();
    if (parameter.isNull() || parameter->getId() != CModeController::kStitchRegulatorFootParameter) return;
    if (parameter->getValue(PARI::CParameter::TEMP, true) == nullptr) return;
    controller_->stitchRegulatorFootCheck();
}

void CModeMessages::sendSystemModeChanged(const CSystemMode& mode) { modeChanged_.send(mode.runMode, mode.subMode); }

void CModeMessages::sendRequestedSystemModeNotSet(const CSystemMode& mode) { notSet_.send(mode.runMode, mode.subMode); }

bool CModeMessages::sendDisableStart(bool disable) {
    // Allowing the start again is sent whether or not a main drive listens.
    if (disable && UMSI::CMsgUMSDisableStart::getReceiverCount() == 0) return false;
    disableStart_.send(disable);
    return true;
}

void CModeMessages::onMsgUMSDisableStartResult(const UMSI::CMsgUMSDisableStartResult& message) {
    controller_->onRestrictionResult(message.getState());
}

void CModeMessages::onMsgMACChangeSystemMode(const MACI::CMsgMACChangeSystemMode& message) {
    controller_->changeRunMode(message.getRunMode(), message.getSubMode());
}

void CModeMessages::onMsgMACChangeToPreviousSystemMode(const MACI::CMsgMACChangeToPreviousSystemMode&) {
    controller_->enterPreviousMode();
}

void CModeMessages::onMsgMACLockSystemMode(const MACI::CMsgMACLockSystemMode& message) {
    controller_->setModeChangeAllowed(!message.getLock());
}

void CModeMessages::onMsgMACUnlockAndChangeToPreviousSystemMode(
    const MACI::CMsgMACUnlockAndChangeToPreviousSystemMode&) {
    controller_->setModeChangeAllowed(true);
    controller_->enterPreviousMode();
}

}  // namespace MAC
