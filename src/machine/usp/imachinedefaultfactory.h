#pragma once
// The machine's default control inputs and state outputs, each a machine
// control link on a parameter object of its own.
#include <cstdint>

#include "mmu/crcptr.h"
#include "pari/cparamidkeyset.h"
#include "usp/ioperand.h"

namespace PARI {
class CReadParamSet;
}

namespace USP {

class IMachineDefaultFactory {
public:
    virtual ~IMachineDefaultFactory() = default;
    // Cleared, then every id in ascending order.
    virtual void getControlInputKeys(PARI::CParamIdKeySet& keys) = 0;
    virtual void getStateOutputKeys(PARI::CParamIdKeySet& keys) = 0;
    // The stored link itself (shared); null for an id without default.
    virtual MMU::CRcPtr<IOperand> getControlInput(int32_t parameterId) = 0;
    virtual MMU::CRcPtr<IOperand> getStateOutput(int32_t parameterId) = 0;
    // Replaces both maps by links on clones of the sets' parameters.
    virtual void setDefaults(const PARI::CReadParamSet& controlInputs, const PARI::CReadParamSet& stateOutputs) = 0;
    // Replaces both maps by the built-in tables.
    virtual void initialize() = 0;
};

}  // namespace USP
