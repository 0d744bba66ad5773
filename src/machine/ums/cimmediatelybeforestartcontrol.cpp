/*
 * Turns the two possible answers to requestConfirmation into controller calls; controller_ is used
 * unchecked, so it must be valid whenever an answer arrives.
 */
#include "ums/cimmediatelybeforestartcontrol.h"

#include "ums/cpositioncontroller.h"

namespace UMS {

void CImmediatelyBeforeStartControl::onMsgUMSImmediatelyBeforeStartOk(const UMSI::CMsgUMSImmediatelyBeforeStartOk&) {
    controller_->toConfirmStart();
}

void CImmediatelyBeforeStartControl::onMsgUMSImmediatelyBeforeStartFailed(
    const UMSI::CMsgUMSImmediatelyBeforeStartFailed&) {
    controller_->toDenyStart();
}

}  // namespace UMS
