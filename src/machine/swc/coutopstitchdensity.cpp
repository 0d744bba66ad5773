/*
 * Asks the stitch manager for post-processing on each range, scope or value change, then lets the
 * base handler run. Entering and leaving the scope go to the base class alone.
 */
#include "swc/coutopstitchdensity.h"

#include "swc/cstitchmanager.h"
#include "swc/isewingcontroller.h"

namespace SWC {

COutOpStitchDensity::COutOpStitchDensity(ISewingController* controller) : COutOperation(controller) {}

void COutOpStitchDensity::requestPostProcessing() {
    // Without a stitch manager the request is dropped, and the base handling still follows.
    if (CStitchManager* manager = controller().getItsCStitchManager()) manager->postProcessing();
}

void COutOpStitchDensity::onCLChangeRange(int32_t id) {
    requestPostProcessing();
    COutOperation::onCLChangeRange(id);
}

void COutOpStitchDensity::onCLChangeScope(int32_t id) {
    requestPostProcessing();
    COutOperation::onCLChangeScope(id);
}

void COutOpStitchDensity::onCLChangeValue(int32_t id) {
    requestPostProcessing();
    COutOperation::onCLChangeValue(id);
}

}  // namespace SWC
