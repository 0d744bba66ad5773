/*
 * Resolves the position text when executed, sends it as whole steps and succeeds at the next
 * reported position, whatever its value.
 */
#include "pfpi/ccmdpfpsteppermovetovariableposition.h"

#include "cmdi/icmdfactory.h"
#include "pfpi/pfpcmdsupport.h"
#include "seri/attributes.h"

namespace PFPI {

void CCmdPFPStepperMoveToVariablePosition::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(
        kClassName, []() -> CMDI::ICmd* { return new CCmdPFPStepperMoveToVariablePosition(); });
}

void CCmdPFPStepperMoveToVariablePosition::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Position", position_);
}

void CCmdPFPStepperMoveToVariablePosition::execute() {
    double target = 0.0;
    // True limits only the fallback to integers; a session variable may still hold a fraction.
    if (!resolvePosition(*this, position_, true, target)) {
        fail();
        return;
    }
    attachStateReceiver(this, receiver_);
    // A variable of 12.9 is sent as 12, one of -12.9 as -12.
    send(truncatedSteps(target));
}

void CCmdPFPStepperMoveToVariablePosition::onStepperStateChanged(int32_t) {
    if (isRunning()) succeed();
}

}  // namespace PFPI
