#include "pfpi/ccmdpfpsteppermovetopositionmm.h"

#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"

namespace PFPI {

void CCmdPFPStepperMoveToPositionMm::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(
        kClassName, []() -> CMDI::ICmd* { return new CCmdPFPStepperMoveToPositionMm(); });
}

void CCmdPFPStepperMoveToPositionMm::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "PositionMm", positionMm_);
}

void CCmdPFPStepperMoveToPositionMm::execute() {
    attachStateReceiver(this, receiver_);
    send(positionMm_);
}

// The receiver stays attached; a report while the command does not run is ignored.
void CCmdPFPStepperMoveToPositionMm::onStepperStateChanged(int32_t) {
    if (isRunning()) succeed();
}

}  // namespace PFPI
