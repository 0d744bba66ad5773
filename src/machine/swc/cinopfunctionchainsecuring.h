#pragma once
// The securing key: primes and starts or cancels the securing chain.
#include "swc/cinoperation.h"

namespace SWC {

class CInOpFunctionChainSecuring : public CInOperation {
public:
    explicit CInOpFunctionChainSecuring(ISewingController* controller);
};

}  // namespace SWC
