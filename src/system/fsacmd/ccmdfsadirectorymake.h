#pragma once
// Creates the folder "Path" (confined to the working folder; the program's own files are refused); an existing folder
// fails.
#include <cstdint>
#include <string>
#include <vector>

#include "cmdi/icmd.h"

namespace FSACmd {

class CCmdFSADirectoryMake : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdFSADirectoryMake";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;

private:
    // The defaults, kept where the script leaves an attribute out.
    std::string path_;
};

}  // namespace FSACmd
