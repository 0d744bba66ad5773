#pragma once
// Copies "SourcePath" to "DestinationPath" through the file facade (confined
// to the working folder); a "BackupNr" above 0 goes before the last dot of the
// destination, or at its end when it has none. The facade refuses paths
// outside the working folder; a destination that names one of the program's
// own files is refused.
#include <cstdint>
#include <string>

#include "cmdi/icmd.h"

namespace CMDI {

class CCmdCopyFile : public ICmd {
public:
    static constexpr const char* kClassName = "CCmdCopyFile";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;

private:
    std::string sourcePath_;
    std::string destinationPath_;
    int32_t backupNr_ = 0;
};

}  // namespace CMDI
