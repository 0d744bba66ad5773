#pragma once
// Saves the whole EEPROM image into the file "Path" (confined to the working folder; the program's own files are
// refused).
#include <cstdint>
#include <string>
#include <vector>

#include "cmdi/icmd.h"

namespace FSACmd {

class CCmdFSAEEpromBackupSave : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdFSAEEpromBackupSave";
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
