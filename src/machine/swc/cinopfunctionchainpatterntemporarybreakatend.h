#pragma once
// The break key: ends the current pattern through the securing chain, or
// // cancels the chains when securing is already wanted.
#include "swc/cinoperation.h"

namespace SWC {

class CSwcFunctionChainSecuring;

class CInOpFunctionChainPatternTemporaryBreakAtEnd : public CInOperation {
public:
    explicit CInOpFunctionChainPatternTemporaryBreakAtEnd(ISewingController* controller);

    void trigger() override;

private:
    CSwcFunctionChainSecuring* itsChain;
};

}  // namespace SWC
