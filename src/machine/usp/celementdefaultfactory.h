/*
 * Keeps one table of default parameters for each of the four element levels, plus a pointer to a
 * description table, behind the IElementDefaultFactory interface. A default is asked for by
 * parameter id through the getter of its level, and the key getters build their sets from the same
 * four tables. The static functions manage an instance, while setDefaultProperties and
 * createDefaultProperties are the interface's ways to fill the tables.
 */
#pragma once
// The process-wide tables of the parameters each element level carries by
// default (17 combination, 78 pattern, 33 segment, 8 action) and the
// description table filled with the pattern-function catalogue (58 keys).
#include <cstdint>
#include <string>

#include "pari/creadparamset.h"
#include "usp/ielementdefaultfactory.h"

namespace USP {

// A forward declaration is enough, since this header handles the table only through a pointer.
class CDefaultPropertyDescriptionTable;

class CElementDefaultFactory : public IElementDefaultFactory {
public:
    CElementDefaultFactory();
    // Copying is off: a copied raw descriptions_ would leave two factories pointing at one table.
    CElementDefaultFactory(const CElementDefaultFactory&) = delete;
    CElementDefaultFactory& operator=(const CElementDefaultFactory&) = delete;

    const std::string& getPropertyDescription(int32_t parameterId) override;
    ~CElementDefaultFactory() override;
    // A clone sharing the table's variants, or null.
    MMU::CRcPtr<PARI::CParameter> getDefaultActionProperty(int32_t parameterId) override;
    MMU::CRcPtr<PARI::CParameter> getDefaultCombinationProperty(int32_t parameterId) override;
    MMU::CRcPtr<PARI::CParameter> getDefaultPatternProperty(int32_t parameterId) override;
    MMU::CRcPtr<PARI::CParameter> getDefaultSegmentProperty(int32_t parameterId) override;
    PARI::CParamIdKeySet getDefaultActionKeys() override { return PARI::CParamIdKeySet(actions_); }
    PARI::CParamIdKeySet getDefaultCombinationKeys() override { return PARI::CParamIdKeySet(combinations_); }
    PARI::CParamIdKeySet getDefaultPatternKeys() override { return PARI::CParamIdKeySet(patterns_); }
    PARI::CParamIdKeySet getDefaultSegmentKeys() override { return PARI::CParamIdKeySet(segments_); }
    // The order is combination, segment, pattern, action, unlike that of the members below. The
    // four arguments share a type, so swapped ones would still compile.
    void setDefaultProperties(const PARI::IParameterSet& combination, const PARI::IParameterSet& segment,
                              const PARI::IParameterSet& pattern, const PARI::IParameterSet& action) override;
    void createDefaultProperties() override;

    void clearDefaultProperties();
    void addDescription(int32_t parameterId, const char* text);
    CDefaultPropertyDescriptionTable* getDescriptionTable() const { return descriptions_; }
    // Enters the 58 pattern-function descriptions.
    void createFunctionDescriptions();

    static void createInstance();
    static CElementDefaultFactory* getInstance();
    static void deleteInstance();

private:
    PARI::CReadParamSet actions_;
    PARI::CReadParamSet combinations_;
    PARI::CReadParamSet patterns_;
    PARI::CReadParamSet segments_;
    CDefaultPropertyDescriptionTable* descriptions_;
};

}  // namespace USP
