/*
 * Declares the write variant of the EEPROM parameter commands: the parameter name comes from the
 * base class, while this class adds the integer value to be written, initially 0.
 */
#pragma once
// "CCmdEMMSetEepromParameter": writes "ParamValue" to the module EEPROM parameter "ParamName".
#include <cstdint>

#include "emmcmd/ceepromparametercmd.h"

namespace EMMCmd {

class CCmdEMMSetEepromParameter : public CEepromParameterCmd {
public:
    static constexpr const char* kClassName = "CCmdEMMSetEepromParameter";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;

protected:
    bool request(IModuleEepromParameters& parameters) override;

private:
    int32_t paramValue_ = 0;
};

}  // namespace EMMCmd
