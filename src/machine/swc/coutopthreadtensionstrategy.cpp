/*
 * Forwards the state output of the thread-tension strategy to the controller on scope and value
 * events, before the base handler runs.
 */
#include "swc/coutopthreadtensionstrategy.h"

#include "swc/isewingcontroller.h"

namespace SWC {

COutOpThreadTensionStrategy::COutOpThreadTensionStrategy(ISewingController* controller) : COutOperation(controller) {}

void COutOpThreadTensionStrategy::applyStrategy(int32_t id) {
    // The parameter is fetched anew for each event and passed on without a test for a value, on
    // leaving the scope as well.
    controller().onThreadTensionParameterChanged(stateOutput(id));
}

void COutOpThreadTensionStrategy::onSOChangeScope(int32_t id) {
    applyStrategy(id);
    COutOperation::onSOChangeScope(id);
}

void COutOpThreadTensionStrategy::onSOChangeValue(int32_t id) {
    applyStrategy(id);
    COutOperation::onSOChangeValue(id);
}

void COutOpThreadTensionStrategy::onSOEnterScope(int32_t id) {
    applyStrategy(id);
    COutOperation::onSOEnterScope(id);
}

void COutOpThreadTensionStrategy::onSOExitScope(int32_t id) {
    applyStrategy(id);
    COutOperation::onSOExitScope(id);
}

}  // namespace SWC
