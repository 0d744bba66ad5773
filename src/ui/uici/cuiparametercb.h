#pragma once
// The side of a parameter adapter its cache talks to: the number it shows and
// the parameters published for that number.
#include <cstdint>

#include "mmu/crcptrconst.h"
#include "pari/cparameter.h"

namespace UICI {

class CUIParameters;

class CUIParameterCB {
public:
    CUIParameterCB() = default;
    CUIParameterCB(const CUIParameterCB&) = delete;
    CUIParameterCB& operator=(const CUIParameterCB&) = delete;
    virtual ~CUIParameterCB() = default;

    virtual int32_t parameterNumber() = 0;
    virtual void onParameterChanged(const MMU::CRcPtrConst<PARI::CParameter>& parameter) = 0;

    CUIParameters* owner() const { return owner_; }
    void setOwner(CUIParameters* owner) { owner_ = owner; }

private:
    CUIParameters* owner_ = nullptr;
};

}  // namespace UICI
