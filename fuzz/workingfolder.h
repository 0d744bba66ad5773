#pragma once
// For the fuzz targets that run the program's file access (include it in the
// target's one source): a temporary working folder "<TMPDIR or
// /tmp>/fuzz_<name>.XXXXXX" with its AppData folder, removed at the end. The
// file-access facade on it (CFileAccessFactory(path + "/prog")) makes AppData
// the current folder, while libFuzzer reads and writes its corpus folders and
// writes its crash files by the paths of the command line, relative to the
// folder it started in: the LLVMFuzzerInitialize defined here, which libFuzzer
// calls before it reads its arguments, makes those paths absolute and writes
// crash files into the starting folder unless -artifact_prefix says otherwise.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "ossi/iosservicemgr.h"
#include "osswin32/cosservicemgr.h"

namespace fuzzsupport {

struct WorkingFolder {
    explicit WorkingFolder(const std::string& name) {
        const char* tmp = std::getenv("TMPDIR");
        path = std::string(tmp != nullptr ? tmp : "/tmp") + "/fuzz_" + name + ".XXXXXX";
        if (::mkdtemp(path.data()) == nullptr) std::abort();
        std::filesystem::create_directories(app());
    }
    ~WorkingFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;
    std::filesystem::path app() const { return std::filesystem::path(path) / "AppData"; }
    // The folder of that name in AppData, made anew and empty.
    std::filesystem::path emptyFolder(const std::string& name) const {
        std::error_code ignored;
        std::filesystem::remove_all(app() / name, ignored);
        std::filesystem::create_directories(app() / name);
        return app() / name;
    }
    // The bytes as the file of that name in AppData.
    void write(const std::string& name, const uint8_t* data, size_t size) const {
        std::ofstream file(app() / name, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    std::string path;
};

// The OS services and the file-access facade on a working folder of its own.
struct FileAccess {
    explicit FileAccess(const std::string& name) : folder(name) {
        OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR);
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(folder.path + "/prog"));
    }
    WorkingFolder folder;
};

inline void makePathsAbsolute(int* argc, char*** argv) {
    static std::vector<std::string> arguments;
    static std::vector<char*> pointers;
    std::error_code error;
    const std::string start = std::filesystem::current_path(error).string();
    if (error) return;
    const auto absolute = [&](const std::string& path) {
        return path.empty() || path[0] == '/' ? path : start + "/" + path;
    };
    bool artifactPrefix = false;
    for (int i = 0; i < *argc; ++i) {
        std::string argument = (*argv)[i];
        if (i > 0 && argument.rfind('-', 0) != 0) {
            argument = absolute(argument);
        } else if (i > 0) {
            for (const std::string flag :
                 {"-artifact_prefix=", "-exact_artifact_path=", "-dict=", "-merge_control_file="}) {
                if (argument.rfind(flag, 0) != 0) continue;
                argument = flag + absolute(argument.substr(flag.size()));
                artifactPrefix = artifactPrefix || flag == "-artifact_prefix=";
            }
        }
        arguments.push_back(argument);
    }
    if (!artifactPrefix) arguments.push_back("-artifact_prefix=" + start + "/");
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    *argc = static_cast<int>(arguments.size());
    *argv = pointers.data();
}

}  // namespace fuzzsupport

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzzsupport::makePathsAbsolute(argc, argv);
    return 0;
}
