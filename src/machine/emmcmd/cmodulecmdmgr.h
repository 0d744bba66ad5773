#pragma once
// The module command manager's shared part: deletes the helpers and forwards
// the life-cycle phases to the module EEPROM parameters.
#include "ebyi/imodulecmdmgr.h"

namespace EMMCmd {

class CModuleCmdMgr : public EBYI::IModuleCmdMgr {
public:
    void createHelpers() override {}
    // Deletes the EEPROM parameters, then the creator.
    void deleteHelpers() override;
    // False when no EEPROM parameters are published.
    bool doReadConfiguration() override;
    bool doResolveRelations() override;
};

}  // namespace EMMCmd
