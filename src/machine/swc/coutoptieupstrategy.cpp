/*
 * Sets the securing-stitch mode from the state output when its value changes or its scope is
 * entered, and takes it back on exit.
 */
#include "swc/coutoptieupstrategy.h"

#include "swc/isewingcontroller.h"

namespace SWC {

COutOpTieUpStrategy::COutOpTieUpStrategy(ISewingController* controller) : COutOperation(controller) {}

void COutOpTieUpStrategy::applyStrategy(int32_t id) {
    ParameterPtr strategy = stateOutput(id);
    // A strategy without a value leaves the mode set earlier untouched.
    if (hasValue(strategy)) controller().setSecuringStitchMode(strategy);
}

void COutOpTieUpStrategy::onSOChangeValue(int32_t id) {
    applyStrategy(id);
    COutOperation::onSOChangeValue(id);
}

void COutOpTieUpStrategy::onSOEnterScope(int32_t id) {
    applyStrategy(id);
    COutOperation::onSOEnterScope(id);
}

void COutOpTieUpStrategy::onSOExitScope(int32_t id) {
    // The empty pointer withdraws the pattern's strategy.
    controller().setSecuringStitchMode(ParameterPtr());
    COutOperation::onSOExitScope(id);
}

}  // namespace SWC
