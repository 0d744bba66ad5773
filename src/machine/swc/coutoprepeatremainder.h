#pragma once
// Publishes the repeat remainders and starts the primed securing chain when
// // the last repeat begins.
#include "swc/coutoperation.h"

namespace SWC {

class CSwcFunctionChainSecuring;

class COutOpRepeatRemainder : public COutOperation {
public:
    COutOpRepeatRemainder(ISewingController* controller, CSwcFunctionChainSecuring* chain);

    void onSOChangeValue(int32_t id) override;

private:
    CSwcFunctionChainSecuring* itsChain;
};

}  // namespace SWC
