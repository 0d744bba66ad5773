/*
 * Sends the securing chain its finished event when the chain-active input reads false, and does
 * not call the base handler.
 */
#include "swc/coutopfunctionchainisactive.h"

#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "swc/cswcfunctionchainsecuring.h"

namespace SWC {

namespace {

constexpr int32_t kChainActive = PARI::SEW_FUNCTION_CHAIN_IS_ACTIVE;

}  // namespace

COutOpFunctionChainIsActive::COutOpFunctionChainIsActive(ISewingController* controller,
                                                         CSwcFunctionChainSecuring* chain)
    : COutOperation(controller), itsChain(chain) {}

// The id passed in is ignored and the input is read afresh. A missing value is not taken as false,
// so it ends nothing.
void COutOpFunctionChainIsActive::onCLChangeValue(int32_t) {
    ParameterPtr active = controlInput(kChainActive);
    if (!hasValue(active) || active->getValue(PARI::CParameter::TEMP, true)->asBool()) return;
    if (itsChain != nullptr) itsChain->receiveEvSwcFunctionChainSecuringSWCPartFinished();
}

}  // namespace SWC
