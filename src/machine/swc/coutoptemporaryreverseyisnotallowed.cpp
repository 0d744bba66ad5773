/*
 * Switches the virtual function for temporary reverse sewing according to a state output that
 * forbids it. Entering the scope or changing the value applies the negated flag; leaving the scope
 * falls back to the permanent-reverse input. The base handler runs last in each case.
 */
#include "swc/coutoptemporaryreverseyisnotallowed.h"

#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "swc/isewingcontroller.h"

namespace SWC {

namespace {

enum : int32_t {
    kNotAllowedTemporaryReverseY = PARI::SEW_TEMPORARY_REVERSE_Y,
    kNotAllowedPermanentReverseY = PARI::SEW_PERMANENT_REVERSE_Y,
};

}  // namespace

COutOpTemporaryReverseYIsNotAllowed::COutOpTemporaryReverseYIsNotAllowed(ISewingController* controller)
    : COutOperation(controller) {}

void COutOpTemporaryReverseYIsNotAllowed::enableReverseKey(int32_t id) {
    ParameterPtr notAllowed = stateOutput(id);
    // Without a value the key keeps its present state.
    if (!PARI::parameterHasValue(notAllowed, PARI::CParameter::TEMP, true)) return;
    // The flag says "not allowed", hence the negation: true deactivates the function, false
    // activates it.
    controller().activateVirtualFunction(kNotAllowedTemporaryReverseY,
                                         !notAllowed->getValue(PARI::CParameter::TEMP, true)->asBool());
}

void COutOpTemporaryReverseYIsNotAllowed::onSOChangeValue(int32_t id) {
    enableReverseKey(id);
    COutOperation::onSOChangeValue(id);
}

void COutOpTemporaryReverseYIsNotAllowed::onSOEnterScope(int32_t id) {
    enableReverseKey(id);
    COutOperation::onSOEnterScope(id);
}

void COutOpTemporaryReverseYIsNotAllowed::onSOExitScope(int32_t id) {
    ParameterPtr permanent = controlInput(kNotAllowedPermanentReverseY);
    // Here the value is used without negation, so permanent reverse set to true activates the
    // function. If that input has no value, the last state set stays in force.
    if (PARI::parameterHasValue(permanent, PARI::CParameter::TEMP, true)) {
        controller().activateVirtualFunction(kNotAllowedTemporaryReverseY,
                                             permanent->getValue(PARI::CParameter::TEMP, true)->asBool());
    }
    COutOperation::onSOExitScope(id);
}

}  // namespace SWC
