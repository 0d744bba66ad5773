/*
 * Resolves the position text to millimetres when executed, sends it and succeeds at the next
 * reported position.
 */
#include "pfpi/ccmdpfpsteppermovetovariablemm.h"

#include "cmdi/icmdfactory.h"
#include "pfpi/pfpcmdsupport.h"
#include "seri/attributes.h"

namespace PFPI {

void CCmdPFPStepperMoveToVariableMm::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(
        kClassName, []() -> CMDI::ICmd* { return new CCmdPFPStepperMoveToVariableMm(); });
}

void CCmdPFPStepperMoveToVariableMm::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "PositionMm", position_);
}

void CCmdPFPStepperMoveToVariableMm::execute() {
    double target = 0.0;
    // False selects the floating-point reading when no variable matches, so "2.5" gives 2.5. On
    // failure nothing is attached or sent.
    if (!resolvePosition(*this, position_, false, target)) {
        fail();
        return;
    }
    attachStateReceiver(this, receiver_);
    send(target);
}

// Reports arriving while the command is not running are ignored.
void CCmdPFPStepperMoveToVariableMm::onStepperStateChanged(int32_t) {
    if (isRunning()) succeed();
}

}  // namespace PFPI
