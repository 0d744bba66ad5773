/*
 * Makes the key a toggle on the securing request in the control input: already true cancels,
 * otherwise the chain is primed and started for the current pattern. It acts only with a processor
 * and in sewing mode.
 */
#include "swc/cinopfunctionchainpatterntemporarybreakatend.h"

#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "swc/cswcfunctionchainsecuring.h"
#include "swc/isewingcontroller.h"

namespace SWC {

namespace {

enum : int32_t {
    kBreakInsertSecuring = PARI::SEW_INSERT_SECURING_STITCHES,
    kBreakLed = 2,  // the securing key's LED
};

}  // namespace

CInOpFunctionChainPatternTemporaryBreakAtEnd::CInOpFunctionChainPatternTemporaryBreakAtEnd(
    ISewingController* controller)
    : CInOperation(controller), itsChain(controller->getItsCSwcFunctionChainSecuring()) {}

void CInOpFunctionChainPatternTemporaryBreakAtEnd::trigger() {
    if (usp() == nullptr || !controller().isSewingModeActive()) return;
    ParameterPtr securing = controlInput(kBreakInsertSecuring);
    if (hasValue(securing) && securing->getValue(PARI::CParameter::TEMP, true)->asBool()) {
        // The controller's chains are disabled even when there is no securing chain to receive the
        // cancel event.
        controller().disableFunctionChains();
        if (itsChain != nullptr) itsChain->receiveEvSwcCancelFunctionChainSecuring();
        return;
    }
    controller().disableInsertSecuringStitchesInSingleMode();
    if (itsChain == nullptr) return;
    // Priming comes before the start event and tells the chain which LED belongs to this key.
    itsChain->receiveEvSWCPrimeFunctionChain(kBreakLed);
    itsChain->receiveEvSwcStartFunctionChainSecuring(currentPatternIndex());
}

}  // namespace SWC
