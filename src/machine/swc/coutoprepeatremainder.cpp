/*
 * Passes each state-output value change to the base handler first, then checks whether the repeat
 * count is running out. While a multi-pattern move is active the combination's remainder counts,
 * otherwise that of the current pattern. Once it is down to 1 or less, a securing chain whose
 * trigger is pending receives its start event.
 */
#include "swc/coutoprepeatremainder.h"

#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "swc/cswcfunctionchainsecuring.h"
#include "swc/isewingcontroller.h"

namespace SWC {

namespace {

enum : int32_t {
    kRemainderCombination = PARI::SEW_COMBINATION_REPEAT_REMAINDER,
    kRemainderPattern = PARI::SEW_PATTERN_REPEAT_REMAINDER,
};

}  // namespace

COutOpRepeatRemainder::COutOpRepeatRemainder(ISewingController* controller, CSwcFunctionChainSecuring* chain)
    : COutOperation(controller), itsChain(chain) {}

void COutOpRepeatRemainder::onSOChangeValue(int32_t id) {
    COutOperation::onSOChangeValue(id);
    if (usp() == nullptr) return;
    const bool combination = controller().isMultiPatternMoveActive();
    // A combination is reported to the chain as pattern -1, a single pattern by its index.
    ParameterPtr remainder = stateOutput(combination ? kRemainderCombination : kRemainderPattern);
    const int32_t pattern = combination ? -1 : currentPatternIndex();
    // A remainder of 2 returns here, while 1 or 0 goes on to the chain; a remainder without a
    // value starts nothing.
    if (!hasValue(remainder) || remainder->getValue(PARI::CParameter::TEMP, true)->asLong() > 1) return;
    if (itsChain != nullptr && itsChain->isTriggerPending()) itsChain->receiveEvSwcStartFunctionChainSecuring(pattern);
}

}  // namespace SWC
