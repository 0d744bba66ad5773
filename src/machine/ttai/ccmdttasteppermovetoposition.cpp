#include "ttai/ccmdttasteppermovetoposition.h"

#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"

namespace TTAI {

void CCmdTTAStepperMoveToPosition::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(
        kClassName, []() -> CMDI::ICmd* { return new CCmdTTAStepperMoveToPosition(); });
}

void CCmdTTAStepperMoveToPosition::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "PositionSteps", positionSteps_);
}

// No shortcut at the target: the stepper answers a move to its own position at once.
void CCmdTTAStepperMoveToPosition::execute() {
    if (CMsgTTAStepperStateChanged::getLastMessage().isNull()) {
        fail();
        return;
    }
    attachStateReceiver(this, receiver_);
    send(positionSteps_);
}

void CCmdTTAStepperMoveToPosition::onStepperStateChanged(int32_t positionSteps) {
    if (!isRunning() || positionSteps != positionSteps_) return;
    detachStateReceiver(receiver_);
    succeed();
}

}  // namespace TTAI
