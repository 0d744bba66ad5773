#include "fsawin32/cfilereader.h"

#include <fcntl.h>
#include <unistd.h>

#include "fatal/assertionfailed.h"
#include "platform/filesystem.h"

namespace FSAWin32 {

namespace {

int whence(int32_t origin) { return origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : SEEK_SET; }
}  // namespace

CFileReader::CFileReader(const std::string& path) {
    if (!path.empty()) {
        const int fd = platform::fs::openRegular(path, O_RDONLY, 0, &refused_);
        if (fd >= 0 && (file_ = ::fdopen(fd, "rb")) == nullptr) ::close(fd);
    }
    good_ = file_ != nullptr;
}

CFileReader::~CFileReader() {
    if (file_) std::fclose(file_);
}

int32_t CFileReader::tell() {
    TQX_CHECK(file_ != nullptr);
    long pos = std::ftell(file_);
    good_ = pos != -1;
    return static_cast<int32_t>(pos);
}

uint32_t CFileReader::read(void* buffer, uint32_t count) {
    TQX_CHECK(file_ != nullptr && buffer != nullptr);
    std::size_t n = std::fread(buffer, 1, count, file_);
    good_ = !std::ferror(file_) && !std::feof(file_);
    return static_cast<uint32_t>(n);
}

bool CFileReader::seek(int32_t offset, int32_t origin) {
    TQX_CHECK(file_ != nullptr);
    good_ = std::fseek(file_, offset, whence(origin)) == 0 && !std::feof(file_);
    return good_;
}

}  // namespace FSAWin32
