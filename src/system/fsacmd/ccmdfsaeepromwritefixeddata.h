#pragma once
// Writes "Data" into the fixed-data word "Address" (0 to 61) of the EEPROM.
#include <cstdint>
#include <string>
#include <vector>

#include "cmdi/icmd.h"

namespace FSACmd {

class CCmdFSAEepromWriteFixedData : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdFSAEepromWriteFixedData";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;

private:
    // The defaults, kept where the script leaves an attribute out.
    int32_t address_ = 255;
    int32_t data_ = 0;
};

}  // namespace FSACmd
