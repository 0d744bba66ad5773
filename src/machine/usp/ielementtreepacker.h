#pragma once
// Moves a whole element tree: the combination, its patterns and one parameter
// layer of every combination, pattern and segment.
#include <cstdint>
#include <string>

#include "mmu/crcptr.h"
#include "seri/icomplextype.h"

namespace USP {

class AElement;

class IElementTreePacker : public SERI::IComplexType {
public:
    virtual void clearPropertyLayer(int32_t layer) = 0;
    virtual MMU::CRcPtr<AElement> getCombination() = 0;
    virtual MMU::CRcPtr<AElement> getPattern(int32_t index) = 0;
    virtual MMU::CRcPtr<AElement> getPatternCopy(int32_t index) = 0;
    // The layer in the binary object form, as a byte string.
    virtual void getPropertyLayer(int32_t layer, std::string& bytes) = 0;
    virtual void makePatternReferences() = 0;
    virtual void removeAll() = 0;
    virtual void setCombination(const MMU::CRcPtr<AElement>& combination) = 0;
    virtual void setLayersFromTemporary() = 0;
    virtual void setPermanentUserValues() = 0;
    virtual void setPropertyLayer(int32_t layer, const std::string& bytes) = 0;
    virtual void updateFromPatternReferences() = 0;
};

}  // namespace USP
