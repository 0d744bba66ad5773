#pragma once
// Writes the lowest 8 bits of each "Data" value as one byte into the file "Path" (confined to the working folder; the
// program's own files are refused), in blocks of 4096 bytes; "Truncate" false overwrites from the start and keeps the
// bytes beyond.
#include <cstdint>
#include <string>
#include <vector>

#include "cmdi/icmd.h"

namespace FSACmd {

class CCmdFSAWriteFile : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdFSAWriteFile";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;

private:
    // The defaults, kept where the script leaves an attribute out.
    std::string path_;
    bool flash_ = true;
    std::vector<uint32_t> data_;
    bool truncate_ = true;
};

}  // namespace FSACmd
