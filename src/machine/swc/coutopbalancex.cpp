/*
 * Puts one preparation step in front of the four control-link events. If the step reports no
 * fabric feed in X, the event ends there; otherwise the controller, the current stitch and the
 * snapshot are updated before the base class gets the event.
 */
#include "swc/coutopbalancex.h"

#include "swc/isewingcontroller.h"

namespace SWC {

COutOpBalanceX::COutOpBalanceX(ISewingController* controller) : COutOperation(controller) {}

bool COutOpBalanceX::prepareBalanceX(int32_t id) {
    if (!controller().hasFabricFeedX()) return false;
    controller().setPatternHasSidewayMotion(false);
    updateCurrentStitch(id, false);
    refreshStitchSnapShot(currentPatternIndex());
    return true;
}

// A scope change is handed to the base class as a value change.
void COutOpBalanceX::onCLChangeScope(int32_t id) {
    if (prepareBalanceX(id)) COutOperation::onCLChangeValue(id);
}

void COutOpBalanceX::onCLChangeValue(int32_t id) {
    if (prepareBalanceX(id)) COutOperation::onCLChangeValue(id);
}

void COutOpBalanceX::onCLEnterScope(int32_t id) {
    if (prepareBalanceX(id)) COutOperation::onCLEnterScope(id);
}

void COutOpBalanceX::onCLExitScope(int32_t id) {
    if (prepareBalanceX(id)) COutOperation::onCLExitScope(id);
}

}  // namespace SWC
