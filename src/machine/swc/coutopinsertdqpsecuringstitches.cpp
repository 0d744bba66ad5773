/*
 * Mirrors the securing input into the controller's flag and silent mode, then leaves publishing to
 * the base class. Leaving the scope ends both, whatever the input last said.
 */
#include "swc/coutopinsertdqpsecuringstitches.h"

#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "swc/isewingcontroller.h"

namespace SWC {

namespace {

constexpr int32_t kDqpSecuring = PARI::DQP_INSERT_SECURING_STITCHES;

}  // namespace

COutOpInsertDQPSecuringStitches::COutOpInsertDQPSecuringStitches(ISewingController* controller)
    : COutOperation(controller) {}

// Without a value neither flag nor silent mode changes; otherwise both are switched together, flag
// first.
void COutOpInsertDQPSecuringStitches::applySecuring() {
    ParameterPtr securing = controlInput(kDqpSecuring);
    if (!hasValue(securing)) return;
    const bool active = securing->getValue(PARI::CParameter::TEMP, true)->asBool();
    controller().setDQPInsertSecuringStitchesIsActive(active);
    if (active) {
        controller().enterSilentMode();
    } else {
        controller().exitSilentMode();
    }
}

void COutOpInsertDQPSecuringStitches::onCLChangeValue(int32_t id) {
    applySecuring();
    COutOperation::onCLChangeValue(id);
}

void COutOpInsertDQPSecuringStitches::onCLEnterScope(int32_t id) {
    applySecuring();
    COutOperation::onCLEnterScope(id);
}

// Does not read the input, which may no longer hold a value; without this reset silent mode could
// outlast the scope.
void COutOpInsertDQPSecuringStitches::onCLExitScope(int32_t id) {
    controller().setDQPInsertSecuringStitchesIsActive(false);
    controller().exitSilentMode();
    COutOperation::onCLExitScope(id);
}

}  // namespace SWC
