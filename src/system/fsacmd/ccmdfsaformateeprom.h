#pragma once
// Formats the EEPROM.
#include "cmdi/icmd.h"

namespace FSACmd {

class CCmdFSAFormatEeprom : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdFSAFormatEeprom";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
};

}  // namespace FSACmd
