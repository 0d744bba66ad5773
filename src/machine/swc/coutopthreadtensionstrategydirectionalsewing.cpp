/*
 * Works like the general tension strategy handler, but reports to a separate controller entry, so
 * the two strategies stay distinguishable there. Scope and value events first forward the state
 * output, then run the base handler.
 */
#include "swc/coutopthreadtensionstrategydirectionalsewing.h"

#include "swc/isewingcontroller.h"

namespace SWC {

COutOpThreadTensionStrategyDirectionalSewing::COutOpThreadTensionStrategyDirectionalSewing(
    ISewingController* controller)
    : COutOperation(controller) {}

void COutOpThreadTensionStrategyDirectionalSewing::applyStrategy(int32_t id) {
    // No value test takes place here; the controller receives whatever the state output yields,
    // also on leaving the scope.
    controller().onThreadTensionStrategyParameterChanged(stateOutput(id));
}

void COutOpThreadTensionStrategyDirectionalSewing::onSOChangeScope(int32_t id) {
    applyStrategy(id);
    COutOperation::onSOChangeScope(id);
}

void COutOpThreadTensionStrategyDirectionalSewing::onSOChangeValue(int32_t id) {
    applyStrategy(id);
    COutOperation::onSOChangeValue(id);
}

void COutOpThreadTensionStrategyDirectionalSewing::onSOEnterScope(int32_t id) {
    applyStrategy(id);
    COutOperation::onSOEnterScope(id);
}

void COutOpThreadTensionStrategyDirectionalSewing::onSOExitScope(int32_t id) {
    applyStrategy(id);
    COutOperation::onSOExitScope(id);
}

}  // namespace SWC
