#pragma once
// The stitch manager as the combination suppliers call back into it.
#include <cstdint>

#include "mmu/crcptr.h"
#include "usp/aelement.h"

namespace USPI {
class IUniversalSewingProcessorUserCB;
}

namespace USP {

class IStitchManager {
public:
    virtual ~IStitchManager() = default;
    virtual bool notifySelection() = 0;
    virtual USPI::IUniversalSewingProcessorUserCB* getItsIUniversalSewingProcessorUserCB() = 0;
    virtual MMU::CRcPtr<AElement> getHeldCombination() = 0;
    virtual MMU::CRcPtr<AElement> getConnectingStitchCombination() = 0;
    // A new connecting pattern: a copy of the connecting-stitch combination's
    // first pattern; null while none is loaded.
    virtual MMU::CRcPtr<AElement> createConnectingPattern() {
        MMU::CRcPtr<AElement> source = getConnectingStitchCombination();
        AElement* pattern = source.isNull() ? nullptr : source->getChild(0);
        return MMU::CRcPtr<AElement>(pattern != nullptr ? pattern->makeDeepCopy() : nullptr);
    }
    virtual bool loadNewCombination(MMU::CRcPtr<AElement> combination, USPI::IUniversalSewingProcessorUserCB* user,
                                    int32_t patternIndex) = 0;
    virtual bool selectCombination(MMU::CRcPtr<AElement> combination) = 0;
};

}  // namespace USP
