#pragma once
// Writes the EEPROM image from the file "Path", which may name a member of an archive ("Backup.zip|eeprom.bin"); a
// file shorter than the image leaves the EEPROM untouched, bytes beyond it are ignored.
#include <cstdint>
#include <string>
#include <vector>

#include "cmdi/icmd.h"

namespace FSACmd {

class CCmdFSAEEpromBackupRestore : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdFSAEEpromBackupRestore";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;

private:
    // The defaults, kept where the script leaves an attribute out.
    std::string path_;
    bool flash_ = true;
};

}  // namespace FSACmd
