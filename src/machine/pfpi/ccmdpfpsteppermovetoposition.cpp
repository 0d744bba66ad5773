/*
 * Sends the target in steps and finishes when a report shows exactly that position.
 */
#include "pfpi/ccmdpfpsteppermovetoposition.h"

#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"

namespace PFPI {

void CCmdPFPStepperMoveToPosition::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(
        kClassName, []() -> CMDI::ICmd* { return new CCmdPFPStepperMoveToPosition(); });
}

void CCmdPFPStepperMoveToPosition::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "PositionSteps", positionSteps_);
}

void CCmdPFPStepperMoveToPosition::execute() {
    const MMU::CRcPtr<CMsgPFPStepperStateChanged> last = CMsgPFPStepperStateChanged::getLastMessage();
    // While a move runs the last position is null, and an empty optional never equals a number, so
    // the command then sends its target.
    if (!last.isNull() && last->getPositionSteps() == positionSteps_) {
        succeed();
        return;
    }
    // Attached before sending, so that the answering report finds a receiver.
    attachStateReceiver(this, receiver_);
    send(positionSteps_);
}

void CCmdPFPStepperMoveToPosition::onStepperStateChanged(int32_t positionSteps) {
    // Standing at another position does not end the command.
    if (!isRunning() || positionSteps != positionSteps_) return;
    receiver_->detachFromChannel();
    succeed();
}

}  // namespace PFPI
