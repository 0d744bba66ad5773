/*
 * Refreshes the stitch view on a change of range or value and only then lets the base class handle
 * the event. Scope events go straight to the base handlers.
 */
#include "swc/coutoprestrictedrangex.h"

namespace SWC {

COutOpRestrictedRangeX::COutOpRestrictedRangeX(ISewingController* controller) : COutOperation(controller) {}

void COutOpRestrictedRangeX::onCLChangeRange(int32_t id) {
    refreshStitchView(-1, id, false, false);
    COutOperation::onCLChangeRange(id);
}

void COutOpRestrictedRangeX::onCLChangeValue(int32_t id) {
    refreshStitchView(-1, id, false, false);
    COutOperation::onCLChangeValue(id);
}

}  // namespace SWC
