#include "fsawin32/cfilewriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/filesystem.h"
#include "fatal/assertionfailed.h"

namespace FSAWin32 {

namespace {

int whence(int32_t origin) { return origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : SEEK_SET; }
}  // namespace

CFileWriter::CFileWriter(const std::string& path, bool truncate) {
    if (!path.empty()) {
        if (!truncate) {
            const int fd = platform::fs::openRegular(path, O_RDWR, 0, &refused_);
            // A stream that only writes: a seek moves the offset and reads nothing in.
            if (fd >= 0 && (file_ = ::fdopen(fd, "wb")) == nullptr) ::close(fd);
        }
        if (!file_ && refused_.empty()) openTemporary(path);
    }
    good_ = file_ != nullptr;
}

void CFileWriter::openTemporary(const std::string& linkOrPath) {
    // A link (the facade has checked that it stays inside) is written through:
    // its target is replaced, the link stays.
    std::string path = linkOrPath;
    if (platform::fs::nonRegularKind(path) == "a link") {
        auto target = platform::fs::realPath(path);
        if (!target) return;
        path = *target;
    }
    if (std::string kind = platform::fs::nonRegularKind(path); !kind.empty()) {
        refused_ = std::move(kind);
        return;
    }
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    std::string temporary = folder + platform::fs::uniqueName(".tmp_");
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return;
    struct stat old;
    if (::stat(path.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);
    file_ = ::fdopen(fd, "wb");
    if (file_ == nullptr) {
        ::close(fd);
        ::unlink(temporary.c_str());
        return;
    }
    target_ = path;
    temporary_ = std::move(temporary);
    // An empty file has nothing to make durable before its rename.
    synced_ = true;
}

CFileWriter::~CFileWriter() { close(); }

bool CFileWriter::close() {
    if (!file_) return false;
    FILE* file = file_;
    file_ = nullptr;
    good_ = false;
    if (temporary_.empty()) {
        const bool flushed = !failed_ && std::fflush(file) == 0;
        return std::fclose(file) == 0 && flushed;
    }
    bool ok = !failed_ && (synced_ || (std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0));
    ok = std::fclose(file) == 0 && ok;
    if (ok && ::rename(temporary_.c_str(), target_.c_str()) == 0) return true;
    ::unlink(temporary_.c_str());
    return false;
}

int32_t CFileWriter::tell() {
    if (file_ == nullptr) return -1;
    long pos = std::ftell(file_);
    good_ = pos != -1;
    return static_cast<int32_t>(pos);
}

bool CFileWriter::seek(int32_t offset, int32_t origin) {
    if (file_ == nullptr) return false;
    good_ = std::fseek(file_, offset, whence(origin)) == 0;
    return good_;
}

uint32_t CFileWriter::write(const void* buffer, uint32_t count) {
    TQX_CHECK(buffer != nullptr);
    if (file_ == nullptr) return 0;
    std::size_t n = std::fwrite(buffer, 1, count, file_);
    good_ = !std::ferror(file_) && n == count;
    failed_ = failed_ || !good_;
    synced_ = synced_ && n == 0;
    return static_cast<uint32_t>(n);
}

bool CFileWriter::sync() {
    if (file_ == nullptr) return false;
    good_ = good_ && std::fflush(file_) == 0 && ::fsync(::fileno(file_)) == 0;
    failed_ = failed_ || !good_;
    synced_ = good_;
    return good_;
}

bool CFileWriter::flush() {
    if (file_ == nullptr) return false;
    good_ = good_ && std::fflush(file_) == 0;
    failed_ = failed_ || !good_;
    return good_;
}

}  // namespace FSAWin32
