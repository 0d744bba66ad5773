/*
 * Writes a file through a C stream that is opened in the constructor and closed in the destructor.
 * tell(), seek() and write() each record their outcome in good_, so isGood() speaks of the latest
 * call only.
 */
#include "fsawin32/cfilewriter.h"

#include "tcsi/assertionfailed.h"

namespace FSAWin32 {

namespace {
constexpr const char* kFile = "fsawin32\\defaultconfig\\cfilewriter";

// Origins other than 1 and 2 count from the start of the file.
int whence(int32_t origin) { return origin == 1 ? SEEK_CUR : origin == 2 ? SEEK_END : SEEK_SET; }
}  // namespace

CFileWriter::CFileWriter(const std::string& path, bool truncate) {
    if (!path.empty()) {
        // "r+b" keeps the contents but needs an existing file; when it fails, "wb" creates one. An
        // empty path opens nothing and leaves good_ false.
        if (!truncate) file_ = std::fopen(path.c_str(), "r+b");
        if (!file_) file_ = std::fopen(path.c_str(), "wb");
    }
    good_ = file_ != nullptr;
}

CFileWriter::~CFileWriter() {
    if (file_) std::fclose(file_);
}

int32_t CFileWriter::tell() {
    TQX_CHECK(file_ != nullptr, kFile);
    long pos = std::ftell(file_);
    good_ = pos != -1;
    return static_cast<int32_t>(pos);
}

bool CFileWriter::seek(int32_t offset, int32_t origin) {
    TQX_CHECK(file_ != nullptr, kFile);
    good_ = std::fseek(file_, offset, whence(origin)) == 0;
    return good_;
}

uint32_t CFileWriter::write(const void* buffer, uint32_t count) {
    TQX_CHECK(file_ != nullptr && buffer != nullptr, kFile);
    std::size_t n = std::fwrite(buffer, 1, count, file_);
    // The stream's error mark outlasts the call, so one failed write makes later ones report
    // failure too.
    good_ = !std::ferror(file_);
    return static_cast<uint32_t>(n);
}

}  // namespace FSAWin32
