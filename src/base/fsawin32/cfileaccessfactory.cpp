#include "fsawin32/cfileaccessfactory.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "fsawin32/cfilereader.h"
#include "fsawin32/cfilewriter.h"
#include "fsawin32/cwin32fileenumerator.h"
#include "platform/filesystem.h"

namespace fs = platform::fs;

namespace FSAWin32 {

namespace {
constexpr std::size_t kMaxProgramName = 99;

void refuse(const std::string& path) {
    std::fprintf(stderr, "Error: path \"%s\" leads out of the working folder; refused\n", path.c_str());
}
}  // namespace

CFileAccessFactory::CFileAccessFactory() : CFileAccessFactory(fs::programPath()) {}

CFileAccessFactory::CFileAccessFactory(const std::string& programPath) {
    chooseWorkingFolder(programPath);
    root_ = fs::currentDirectory();
}

void CFileAccessFactory::chooseWorkingFolder(const std::string& programPath) {
    const auto slash = programPath.rfind('/');
    const std::string programFolder = slash == std::string::npos ? std::string("./") : programPath.substr(0, slash + 1);
    const std::string data = programFolder + "AppData";
    fs::setCurrentDirectory(data);

    // The program name: the file name up to its last "." (the whole name when it has none).
    std::string name = slash == std::string::npos ? programPath : programPath.substr(slash + 1);
    if (auto dot = name.rfind('.'); dot != std::string::npos && dot != 0) name.resize(dot);
    if (name.size() > kMaxProgramName) name.resize(kMaxProgramName);

    if (!fs::exists(data)) {
        const std::string common = fs::commonDataDirectory();
        if (!common.empty() && (fs::isDirectory(common) || fs::createDirectories(common))) {
            const std::string candidate = common + "/" + name;
            if (!name.empty() && fs::isDirectory(candidate)) {
                fs::setCurrentDirectory(candidate);
                return;
            }
        }
    }

    const std::string probe = data + "/checkreadwrite.txt";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    const bool writable = fd >= 0;
    if (fd >= 0) ::close(fd);
    auto attrs = fs::attributes(data);
    const bool plainFolder = attrs && attrs->isDirectory && !attrs->readOnly && !attrs->isSymlink;
    if (!plainFolder || writable) return;

    // A plain folder that cannot be written: work on a private copy of its files.
    const std::string copy = fs::makePrivateTempDirectory("AppData_");
    if (copy.empty()) return;
    for (const auto& entry : fs::list(data + "/*")) {
        if (entry.isDirectory) continue;
        const std::string target = copy + "/" + entry.name;
        if (fs::copyFile(data + "/" + entry.name, target)) fs::setWritable(target);
    }
    fs::setCurrentDirectory(copy);
}

std::optional<std::string> CFileAccessFactory::resolve(const std::string& path) const {
    auto host = fs::confine(root_, path);
    if (!host) refuse(path);
    return host;
}

bool CFileAccessFactory::createDirectory(const std::string& path) {
    auto p = resolve(path);
    return p && fs::createDirectory(*p);
}

bool CFileAccessFactory::removeDirectory(const std::string& path) {
    auto p = resolve(path);
    return p && fs::removeDirectory(*p);
}

bool CFileAccessFactory::deleteFile(const std::string& path) {
    auto p = resolve(path);
    return p && fs::removeFile(*p);
}

bool CFileAccessFactory::moveFile(const std::string& from, const std::string& to) {
    auto f = resolve(from);
    auto t = resolve(to);
    return f && t && fs::moveNoReplace(*f, *t);
}

uint64_t CFileAccessFactory::getFreeSpace(const std::string&) {
    uint64_t freeBytes = 0, total = 0;
    fs::spaceInfo(fs::currentDirectory(), freeBytes, total);
    return freeBytes;
}

uint64_t CFileAccessFactory::getTotalSpace(const std::string&) {
    uint64_t freeBytes = 0, total = 0;
    fs::spaceInfo(fs::currentDirectory(), freeBytes, total);
    return total;
}

MMU::CRcPtr<FSAI::IFileEnumerator> CFileAccessFactory::enumerate(const std::string& pattern) {
    auto p = resolve(pattern);
    return new CWin32FileEnumerator(p ? *p : std::string());
}

FSAI::IReader* CFileAccessFactory::openReader(bool, const std::string& path) {
    auto p = resolve(path);
    return new CFileReader(p ? *p : std::string());
}

FSAI::IWriter* CFileAccessFactory::openWriter(bool, const std::string& path, bool truncate) {
    auto p = resolve(path);
    return new CFileWriter(p ? *p : std::string(), truncate);
}

}  // namespace FSAWin32
