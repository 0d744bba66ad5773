/*
 * Reads the securing key against three things in turn: whether the chain is busy, whether securing
 * is already requested, and whether repeats are still to come. The first two cancel; otherwise the
 * chain is primed and, with no repeats left, started at once.
 */
#include "swc/cinopfunctionchainsecuring.h"

#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "swc/cswcfunctionchainsecuring.h"
#include "swc/isewingcontroller.h"

namespace SWC {

namespace {

enum : int32_t {
    kChainCombinationRemainder = PARI::SEW_COMBINATION_REPEAT_REMAINDER,
    kChainPatternRemainder = PARI::SEW_PATTERN_REPEAT_REMAINDER,
    kChainInsertSecuring = PARI::SEW_INSERT_SECURING_STITCHES,
    kChainLed = 2,  // the securing key's LED
};

}  // namespace

CInOpFunctionChainSecuring::CInOpFunctionChainSecuring(ISewingController* controller)
    : CInOperation(controller), itsChain(controller->getItsCSwcFunctionChainSecuring()) {}

bool CInOpFunctionChainSecuring::isRepeatPending(int32_t id) {
    ParameterPtr remainder = stateOutput(id);
    // The last repeat does not count as pending: a remainder of 3 answers true, while 1 or a
    // missing value answers false.
    return hasValue(remainder) && remainder->getValue(PARI::CParameter::TEMP, true)->asLong() > 1;
}

void CInOpFunctionChainSecuring::trigger() {
    if (usp() == nullptr || !controller().isSewingModeActive()) return;
    // A press while the chain is at work only disables the chains; no cancel event is sent from
    // here.
    if (itsChain != nullptr && !itsChain->isIdle()) {
        controller().disableFunctionChains();
        return;
    }
    // Taken before any chain or single-mode setting is touched, so the answer reflects the state
    // at the key press.
    const bool repeatsPending = isRepeatPending(kChainPatternRemainder) || isRepeatPending(kChainCombinationRemainder);
    ParameterPtr securing = controlInput(kChainInsertSecuring);
    if (hasValue(securing) && securing->getValue(PARI::CParameter::TEMP, true)->asBool()) {
        controller().disableFunctionChains();
        if (itsChain != nullptr) itsChain->receiveEvSwcCancelFunctionChainSecuring();
        return;
    }
    controller().disableInsertSecuringStitchesInSingleMode();
    if (itsChain == nullptr) return;
    itsChain->receiveEvSWCPrimeFunctionChain(kChainLed);
    // With repeats pending the chain is left primed and gets no start event here. The start passes
    // -1, not the index of a pattern.
    if (!repeatsPending) itsChain->receiveEvSwcStartFunctionChainSecuring(-1);
}

}  // namespace SWC
