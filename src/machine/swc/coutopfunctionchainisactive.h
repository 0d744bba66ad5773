#pragma once
// Tells the securing chain that its part of the sewing has finished
// // (SEW_FUNCTION_CHAIN_IS_ACTIVE became false); nothing is published.
#include "swc/coutoperation.h"

namespace SWC {

class CSwcFunctionChainSecuring;

class COutOpFunctionChainIsActive : public COutOperation {
public:
    COutOpFunctionChainIsActive(ISewingController* controller, CSwcFunctionChainSecuring* chain);

    void onCLChangeValue(int32_t id) override;

private:
    CSwcFunctionChainSecuring* itsChain;
};

}  // namespace SWC
