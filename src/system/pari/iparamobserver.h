#pragma once
// An object that follows parameters registered with a CParameterObserverRegistry.
#include "mmu/crcptrconst.h"

namespace PARI {

class CParameter;

class IParamObserver {
public:
    virtual ~IParamObserver() = default;
    // The parameter carries a new value.
    virtual void onParamChanged(const MMU::CRcPtrConst<CParameter>& parameter) = 0;
    // The parameter carries a change relative to the current value.
    virtual void onParamChangedRelative(const MMU::CRcPtrConst<CParameter>& parameter) = 0;
};

}  // namespace PARI
