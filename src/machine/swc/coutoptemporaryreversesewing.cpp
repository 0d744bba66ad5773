/*
 * Refreshes the stitch view on scope and value events of the reverse-sewing link before the base
 * class handles them. The refresh may be delayed, depending on the configuration. Range changes
 * are left to the base class.
 */
#include "swc/coutoptemporaryreversesewing.h"

#include "swc/cswcconfiguration.h"
#include "swc/isewingcontroller.h"

namespace SWC {

COutOpTemporaryReverseSewing::COutOpTemporaryReverseSewing(ISewingController* controller) : COutOperation(controller) {}

void COutOpTemporaryReverseSewing::applyReverse(int32_t id) {
    // Without a processor only the refresh is skipped; the callers still run the base handler.
    if (usp() == nullptr) return;
    const CSwcConfiguration* configuration = controller().getItsCSwcConfiguration();
    // A missing configuration means no delay.
    const bool delayed = configuration != nullptr && configuration->getScalingDelayDescendingActive();
    refreshStitchView(-1, id, false, delayed);
}

void COutOpTemporaryReverseSewing::onCLChangeScope(int32_t id) {
    applyReverse(id);
    COutOperation::onCLChangeScope(id);
}

void COutOpTemporaryReverseSewing::onCLChangeValue(int32_t id) {
    applyReverse(id);
    COutOperation::onCLChangeValue(id);
}

void COutOpTemporaryReverseSewing::onCLEnterScope(int32_t id) {
    applyReverse(id);
    COutOperation::onCLEnterScope(id);
}

void COutOpTemporaryReverseSewing::onCLExitScope(int32_t id) {
    applyReverse(id);
    COutOperation::onCLExitScope(id);
}

}  // namespace SWC
