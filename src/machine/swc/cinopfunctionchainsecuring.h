#pragma once
// The securing key: primes the securing chain and starts it (at once, or with
// // the last repeat), or cancels the chains when securing is already wanted.
// // Change requests of SEW_INSERT_SECURING_STITCHES are written unchanged.
#include "swc/cinoperation.h"

namespace SWC {

class CSwcFunctionChainSecuring;

class CInOpFunctionChainSecuring : public CInOperation {
public:
    explicit CInOpFunctionChainSecuring(ISewingController* controller);

    void trigger() override;

private:
    bool isRepeatPending(int32_t id);

    CSwcFunctionChainSecuring* itsChain;
};

}  // namespace SWC
