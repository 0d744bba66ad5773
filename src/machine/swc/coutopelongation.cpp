/*
 * Lets the stitch manager post-process before the base class publishes the changed value; without
 * a manager the value is published all the same.
 */
#include "swc/coutopelongation.h"

#include "swc/cstitchmanager.h"
#include "swc/isewingcontroller.h"

namespace SWC {

COutOpElongation::COutOpElongation(ISewingController* controller) : COutOperation(controller) {}

void COutOpElongation::onCLChangeValue(int32_t id) {
    if (CStitchManager* manager = controller().getItsCStitchManager()) manager->postProcessing();
    COutOperation::onCLChangeValue(id);
}

}  // namespace SWC
