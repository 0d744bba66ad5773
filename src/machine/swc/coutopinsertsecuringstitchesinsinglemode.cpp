/*
 * Switches the controller's function chains by the securing input, refreshes the stitch view and
 * then publishes through the base class.
 */
#include "swc/coutopinsertsecuringstitchesinsinglemode.h"

#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "swc/isewingcontroller.h"

namespace SWC {

namespace {

constexpr int32_t kSingleInsertSecuring = PARI::SEW_INSERT_SECURING_STITCHES;

}  // namespace

COutOpInsertSecuringStitchesInSingleMode::COutOpInsertSecuringStitchesInSingleMode(ISewingController* controller)
    : COutOperation(controller) {}

void COutOpInsertSecuringStitchesInSingleMode::onCLChangeValue(int32_t id) {
    ParameterPtr securing = controlInput(kSingleInsertSecuring);
    // Without a value the chains stay as they are, but view and publishing still follow.
    if (hasValue(securing)) {
        if (securing->getValue(PARI::CParameter::TEMP, true)->asBool()) {
            controller().disableFunctionChains();
        } else {
            controller().enableFunctionChainSecuring();
        }
    }
    refreshStitchView(currentPatternIndex(), id, false, false);
    COutOperation::onCLChangeValue(id);
}

// Leaving the scope counts as not wanted, so a chain disabled by an earlier true does not stay
// blocked.
void COutOpInsertSecuringStitchesInSingleMode::onCLExitScope(int32_t id) {
    controller().enableFunctionChainSecuring();
    COutOperation::onCLExitScope(id);
}

}  // namespace SWC
