#pragma once
// Reads the fixed-data word "Address" (0 to 61) of the EEPROM into the variable "Variable".
#include <cstdint>
#include <string>
#include <vector>

#include "cmdi/icmd.h"

namespace FSACmd {

class CCmdFSAEepromReadFixedData : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdFSAEepromReadFixedData";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;

private:
    // The defaults, kept where the script leaves an attribute out.
    int32_t address_ = 255;
    std::string variable_;
};

}  // namespace FSACmd
