#pragma once
// Part of the Linux implementation of the package fsawin32 (named after the platform it was first built for).
// The file access facade on the host file system. Its constructor chooses the
// working folder and makes it the current directory; every path it is given
// afterwards is confined to that folder, and only regular files are opened.
#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "fsai/iabstractfactory.h"

namespace FSAWin32 {

class CFileAccessFactory : public FSAI::IAbstractFactory {
public:
    CFileAccessFactory();
    // The same working-folder choice for a program at programPath.
    explicit CFileAccessFactory(const std::string& programPath);
    // Removes the private temporary copy of the working folder, when one was made.
    ~CFileAccessFactory() override;

    bool createDirectory(const std::string& path) override;
    bool removeDirectory(const std::string& path) override;
    bool deleteFile(const std::string& path) override;
    bool moveFile(const std::string& from, const std::string& to) override;
    uint64_t getFreeSpace(const std::string& path) override;
    uint64_t getTotalSpace(const std::string& path) override;
    bool reservedQueryA() override { return false; }
    MMU::CRcPtr<FSAI::IFileEnumerator> enumerate(const std::string& pattern) override;
    FSAI::IReader* openReader(bool outsideFlash, const std::string& path) override;
    FSAI::IWriter* openWriter(bool outsideFlash, const std::string& path, bool truncate) override;
    // Empty also without a working folder.
    std::string workingPath(const std::string& path) override;

    // The working folder that every path is confined to; empty when none was
    // found (then every path is refused).
    const std::string& workingFolder() const { return root_; }
    // The host path for a path given to the facade, or nothing when it leads out.
    std::optional<std::string> resolve(const std::string& path) const;
    // Renames the entry at path (a link itself, wherever it points) to a free
    // name beside it; answers that name as the facade sees it, or empty.
    std::string keepAside(const std::string& path);
    // What the entry at path is when it is not a regular file ("a link", wherever
    // it points, "a named pipe", ...); empty for a regular or missing file.
    std::string nonRegularKind(const std::string& path) const;

private:
    // The host path of the entry at path, its folder confined and the entry itself
    // not followed; nothing when the folder leads out or the name is no entry's.
    std::optional<std::string> entryPath(const std::string& path) const;
    void chooseWorkingFolder(const std::string& programPath);
    // One Error line per path that is not a regular file.
    void reportRefusal(const std::string& path, const std::string& kind);

    std::string root_;
    std::string temporaryCopy_;
    std::mutex reportedLock_;
    std::set<std::string> reported_;
};

}  // namespace FSAWin32
