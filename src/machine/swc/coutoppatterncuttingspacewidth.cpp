/*
 * Fits a clone of the link to the resolution, makes it the current parameter, updates the stitch
 * and the snapshot, and publishes it. The handlers do not call the base class, so publishing rests
 * on followWidth.
 */
#include "swc/coutoppatterncuttingspacewidth.h"

#include "fatal/assertionfailed.h"
#include "swc/isewingcontroller.h"

namespace SWC {

COutOpPatternCuttingSpaceWidth::COutOpPatternCuttingSpaceWidth(ISewingController* controller)
    : COutOperation(controller) {}

COutOperation::ParameterPtr COutOpPatternCuttingSpaceWidth::getLimitedCuttingSpaceWidth(int32_t id) {
    ParameterPtr link = controlInput(id);
    // Without a link an empty pointer becomes the current parameter, and the later steps of
    // followWidth still run.
    if (link.isNull()) return {};
    TQX_CHECK(link->getId() == id);
    ParameterPtr fitted(link->clone());
    fitToResolution(fitted);
    return fitted;
}

void COutOpPatternCuttingSpaceWidth::followWidth(int32_t id) {
    setCurrentParameter(getLimitedCuttingSpaceWidth(id));
    updateCurrentStitch(id, false);
    refreshStitchSnapShot(currentPatternIndex());
    publishCurrentParameter(id);
}

void COutOpPatternCuttingSpaceWidth::onCLChangeRange(int32_t id) { followWidth(id); }

void COutOpPatternCuttingSpaceWidth::onCLChangeValue(int32_t id) { followWidth(id); }

void COutOpPatternCuttingSpaceWidth::onCLEnterScope(int32_t id) {
    followWidth(id);
    controller().activateVirtualFunction(id, true);
}

}  // namespace SWC
