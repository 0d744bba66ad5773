#pragma once
// The stitch command generator's notifier that every element of a loaded tree
// holds; elements hand it clones of their parameters, never their own. The
// position -1, -1, -1 means the combination as a whole.
#include <cstdint>

#include "mmu/crcptr.h"
#include "pari/cparameter.h"

namespace USP {

class IParameterNotifier {
public:
    using CParameterPtr = MMU::CRcPtr<PARI::CParameter>;

    virtual ~IParameterNotifier() = default;
    virtual void changeRange(const CParameterPtr& parameter, bool tellObservers, bool notifyLink, int32_t pattern,
                             int32_t segment, int32_t action) = 0;
    virtual bool setControlLinkValue(const CParameterPtr& parameter, bool tellObservers, bool notifyLink,
                                     int32_t pattern, int32_t segment, int32_t action, int32_t kind) = 0;
    virtual void changeParameter(const CParameterPtr& parameter, bool tellObservers, bool notifyLink, int32_t pattern,
                                 int32_t segment, int32_t action) = 0;
    virtual void notifyValueChanged(int32_t parameterId) = 0;
};

}  // namespace USP
