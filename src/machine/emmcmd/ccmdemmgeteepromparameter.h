#pragma once
// "CCmdEMMGetEepromParameter": reads the module EEPROM parameter "ParamName" into its machine parameter.
#include <cstdint>

#include "emmcmd/ceepromparametercmd.h"

namespace EMMCmd {

class CCmdEMMGetEepromParameter : public CEepromParameterCmd {
public:
    static constexpr const char* kClassName = "CCmdEMMGetEepromParameter";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;

protected:
    bool request(IModuleEepromParameters& parameters) override;
};

}  // namespace EMMCmd
