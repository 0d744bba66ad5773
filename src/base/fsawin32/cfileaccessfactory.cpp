#include "fsawin32/cfileaccessfactory.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "fsai/carchiveaccessfactory.h"
#include "fsawin32/ceepromarchivesimulation.h"
#include "fsawin32/cfilereader.h"
#include "fsawin32/cfilewriter.h"
#include "fsawin32/cwin32fileenumerator.h"
#include "platform/filesystem.h"

namespace fs = platform::fs;

namespace FSAWin32 {

namespace {
constexpr std::size_t kMaxProgramName = 99;

// The EEPROM's service-object archive comes with the package's file access,
// also where nothing names the archive itself.
const FSAI::CArchiveAccessFactory::CRegistration g_eepromArchive(FSAI::IArchiveAccess::eKindEeprom,
                                                                 &CEepRomArchiveSimulation::createArchive);

void refuse(const std::string& path) {
    std::fprintf(stderr, "Error: path \"%s\" leads out of the working folder; refused\n", path.c_str());
}

// The host path with the links of its longest existing part followed; the rest as given.
std::string followExisting(const std::string& path) {
    std::string head = path;
    std::string tail;
    for (;;) {
        if (auto real = fs::realPath(head)) return *real + tail;
        const auto slash = head.rfind('/');
        if (slash == std::string::npos || slash == 0) return path;
        tail.insert(0, head, slash, std::string::npos);
        head.resize(slash);
    }
}
}  // namespace

CFileAccessFactory::CFileAccessFactory() : CFileAccessFactory(fs::programPath()) {}

CFileAccessFactory::CFileAccessFactory(const std::string& programPath) { chooseWorkingFolder(programPath); }

CFileAccessFactory::~CFileAccessFactory() {
    if (!temporaryCopy_.empty()) fs::removeTree(temporaryCopy_);
}

void CFileAccessFactory::chooseWorkingFolder(const std::string& programPath) {
    const auto slash = programPath.rfind('/');
    const std::string programFolder = slash == std::string::npos ? std::string("./") : programPath.substr(0, slash + 1);
    const std::string data = programFolder + "AppData";

    // The program name: the file name up to its last "." (the whole name when it has none).
    std::string name = slash == std::string::npos ? programPath : programPath.substr(slash + 1);
    if (auto dot = name.rfind('.'); dot != std::string::npos && dot != 0) name.resize(dot);
    if (name.size() > kMaxProgramName) name.resize(kMaxProgramName);

    if (!fs::isDirectory(data) || !fs::setCurrentDirectory(data)) {
        // The folder named after the program in the common data folder, which is
        // only looked into: nothing is created outside the folders tried.
        const std::string common = fs::commonDataDirectory();
        const std::string candidate = common.empty() || name.empty() ? std::string() : common + "/" + name;
        if (!candidate.empty() && fs::isDirectory(candidate) && fs::setCurrentDirectory(candidate)) {
            root_ = fs::currentDirectory();
            return;
        }
        std::fprintf(stderr, "Error: no working folder: neither \"%s\" nor \"%s\" is a folder\n", data.c_str(),
                     candidate.empty() ? "<common data folder>/<program name>" : candidate.c_str());
        return;
    }
    root_ = fs::currentDirectory();

    // The write probe is a regular file or nothing: a link or a pipe in its place
    // is refused, not taken for a folder that cannot be written.
    const std::string probe = root_ + "/checkreadwrite.txt";
    std::string kind = fs::nonRegularKind(probe);
    int fd = -1;
    if (kind.empty()) {
        fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
        if (fd < 0 && (errno == ELOOP || errno == ENXIO)) kind = fs::nonRegularKind(probe);
    }
    if (!kind.empty()) {
        std::fprintf(stderr, "Error: \"%s\" is %s, not a regular file; refused, the folder is used as it is\n",
                     probe.c_str(), kind.c_str());
        return;
    }
    const bool writable = fd >= 0;
    if (fd >= 0) ::close(fd);
    auto attrs = fs::attributes(data);
    const bool plainFolder = attrs && attrs->isDirectory && !attrs->readOnly && !attrs->isSymlink;
    if (!plainFolder || writable) return;

    // A plain folder that cannot be written: work on a private copy of its
    // regular files (links and pipes are not copied), removed at the end.
    const std::string copy = fs::makePrivateTempDirectory("AppData_");
    if (copy.empty()) return;
    for (const auto& entry : fs::list(root_ + "/*")) {
        const std::string source = root_ + "/" + entry.name;
        if (entry.isDirectory || !fs::nonRegularKind(source).empty()) continue;
        const std::string target = copy + "/" + entry.name;
        if (fs::copyFile(source, target)) fs::setWritable(target);
    }
    if (!fs::setCurrentDirectory(copy)) {
        fs::removeTree(copy);
        return;
    }
    root_ = fs::currentDirectory();
    temporaryCopy_ = copy;
}

std::optional<std::string> CFileAccessFactory::resolve(const std::string& path) const {
    if (root_.empty()) return std::nullopt;
    auto host = fs::confine(root_, path);
    if (!host) refuse(path);
    return host;
}

std::optional<std::string> CFileAccessFactory::entryPath(const std::string& path) const {
    if (root_.empty()) return std::nullopt;
    const std::string p = fs::normalise(path);
    const auto slash = p.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : p.substr(0, slash);
    const std::string leaf = slash == std::string::npos ? p : p.substr(slash + 1);
    if (leaf.empty() || leaf == "." || leaf == ".." || leaf.find('|') != std::string::npos) return std::nullopt;
    // Only the folder must lie inside: the entry itself is not followed.
    auto host = folder.empty() ? fs::realPath(root_) : fs::confine(root_, folder);
    if (!host) return std::nullopt;
    return *host + "/" + leaf;
}

std::string CFileAccessFactory::keepAside(const std::string& path) {
    auto entry = entryPath(path);
    if (!entry) return {};
    const std::string kept = fs::keepAside(*entry);
    if (kept.empty()) return {};
    const std::string p = fs::normalise(path);
    const auto slash = p.rfind('/');
    const std::string keptLeaf = kept.substr(kept.rfind('/') + 1);
    return slash == std::string::npos ? keptLeaf : p.substr(0, slash + 1) + keptLeaf;
}

std::string CFileAccessFactory::nonRegularKind(const std::string& path) const {
    auto entry = entryPath(path);
    return entry ? fs::nonRegularKind(*entry) : std::string();
}

std::string CFileAccessFactory::workingPath(const std::string& path) {
    const auto host = root_.empty() ? std::nullopt : fs::confine(root_, path);
    const auto root = host ? fs::realPath(root_) : std::nullopt;
    if (!root) return {};
    const std::string real = followExisting(*host);
    if (real.compare(0, root->size() + 1, *root + "/") != 0) return real == *root ? "." : std::string();
    return real.substr(root->size() + 1);
}

void CFileAccessFactory::reportRefusal(const std::string& path, const std::string& kind) {
    // A folder is simply no file; everything else that is not a regular file is named.
    if (kind.empty() || kind == "a folder") return;
    {
        std::lock_guard<std::mutex> guard(reportedLock_);
        if (!reported_.insert(fs::normalise(path)).second) return;
    }
    std::fprintf(stderr, "Error: \"%s\" is %s, not a regular file; refused\n", path.c_str(), kind.c_str());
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
    auto* reader = new CFileReader(p ? *p : std::string());
    reportRefusal(path, reader->refusal());
    return reader;
}

FSAI::IWriter* CFileAccessFactory::openWriter(bool, const std::string& path, bool truncate) {
    auto p = resolve(path);
    auto* writer = new CFileWriter(p ? *p : std::string(), truncate);
    reportRefusal(path, writer->refusal());
    return writer;
}

}  // namespace FSAWin32
