#pragma once
// The process's strategy sets by mode name ("Constant", "Floating",
// "Regulation"), filled with one prototype of each strategy at start-up.
#include <map>
#include <string>

#include "mmu/crcptr.h"
#include "pcs/cpcsstrategyset.h"

namespace PCS {

class CPCSStrategyRegistry {
public:
    static CPCSStrategyRegistry& getInstance();

    // A second strategy of a role under one name replaces the first.
    void registerFabricThickness(const std::string& name, const MMU::CRcPtr<PCSI::IPCSFabricThickness>& strategy);
    void registerPressureSetting(const std::string& name, const MMU::CRcPtr<PCSI::IPCSPressureSetting>& strategy);
    void registerPressureController(const std::string& name, const MMU::CRcPtr<PCSI::IPCSPressureController>& strategy);
    // The set of the name; null when there is none.
    MMU::CRcPtr<CPCSStrategySet> find(const std::string& name) const;

    // Every set in name order; each strategy gets its own copy of the token.
    void initializeAll(const SYMI::CConfirmationTokenPtr& token);
    // False at the first strategy that cannot be read; nothing after it is read.
    bool readConfigurationAll(PLAI::IPersistenceMGR* persistence);
    bool startAll();

    // Tests only.
    void clear() { sets_.clear(); }

private:
    CPCSStrategySet& setOf(const std::string& name);

    std::map<std::string, MMU::CRcPtr<CPCSStrategySet>> sets_;
};

// The nine strategy prototypes, registered under their modes.
void registerPrototypes();

}  // namespace PCS
