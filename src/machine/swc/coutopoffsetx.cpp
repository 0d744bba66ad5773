/*
 * Each control-link event first runs one shared update and then goes to the matching base handler.
 * The update passes the link to the thread tension strategy, makes it the current parameter and
 * publishes it. Without a link it does nothing, and the base handler still runs.
 */
#include "swc/coutopoffsetx.h"

#include "fatal/assertionfailed.h"
#include "swc/isewingcontroller.h"

namespace SWC {

COutOpOffsetX::COutOpOffsetX(ISewingController* controller) : COutOperation(controller) {}

void COutOpOffsetX::updateOffsetX(int32_t id) {
    ParameterPtr link = controlInput(id);
    if (link.isNull()) return;
    TQX_CHECK(link->getId() == id);
    controller().updateThreadTensionStrategy(link);
    // Set before publishCurrentParameter, which is given just the id.
    setCurrentParameter(link);
    updateCurrentStitch(id, false);
    refreshStitchSnapShot(-1);
    publishCurrentParameter(id);
}

void COutOpOffsetX::onCLChangeRange(int32_t id) {
    updateOffsetX(id);
    COutOperation::onCLChangeRange(id);
}

void COutOpOffsetX::onCLChangeScope(int32_t id) {
    updateOffsetX(id);
    COutOperation::onCLChangeScope(id);
}

void COutOpOffsetX::onCLChangeValue(int32_t id) {
    updateOffsetX(id);
    COutOperation::onCLChangeValue(id);
}

void COutOpOffsetX::onCLEnterScope(int32_t id) {
    updateOffsetX(id);
    COutOperation::onCLEnterScope(id);
}

void COutOpOffsetX::onCLExitScope(int32_t id) {
    updateOffsetX(id);
    COutOperation::onCLExitScope(id);
}

}  // namespace SWC
