#pragma once
// The default parameters of every element level and the help texts of the
// pattern functions.
#include <cstdint>

#include "mmu/crcptr.h"
#include "pari/cparameter.h"
#include "pari/cparamidkeyset.h"
#include "usp/ipropertydescriptiontable.h"

namespace PARI {
class IParameterSet;
}

namespace USP {

class IElementDefaultFactory : public IPropertyDescriptionTable {
public:
    virtual ~IElementDefaultFactory() = default;
    virtual MMU::CRcPtr<PARI::CParameter> getDefaultActionProperty(int32_t parameterId) = 0;
    virtual MMU::CRcPtr<PARI::CParameter> getDefaultCombinationProperty(int32_t parameterId) = 0;
    virtual MMU::CRcPtr<PARI::CParameter> getDefaultPatternProperty(int32_t parameterId) = 0;
    virtual MMU::CRcPtr<PARI::CParameter> getDefaultSegmentProperty(int32_t parameterId) = 0;
    virtual PARI::CParamIdKeySet getDefaultActionKeys() = 0;
    virtual PARI::CParamIdKeySet getDefaultCombinationKeys() = 0;
    virtual PARI::CParamIdKeySet getDefaultPatternKeys() = 0;
    virtual PARI::CParamIdKeySet getDefaultSegmentKeys() = 0;
    virtual void setDefaultProperties(const PARI::IParameterSet& combination, const PARI::IParameterSet& segment,
                                      const PARI::IParameterSet& pattern, const PARI::IParameterSet& action) = 0;
    virtual void createDefaultProperties() = 0;
};

}  // namespace USP
