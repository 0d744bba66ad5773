#pragma once
// Part of the Linux implementation of the package fsawin32 (named after the platform it was first built for).
#include <cstdio>
#include <string>

#include "fsai/iwriter.h"

namespace FSAWin32 {

// Writes a file: without truncation an existing file is opened for update at its start.
// Only a regular file is written: a named pipe, device or socket is refused. After close
// it writes nothing.
// A truncating writer writes a temporary file beside the target and renames it over the
// target when it is closed, so the old content stays whole until the new one is.
class CFileWriter : public FSAI::IWriter {
public:
    explicit CFileWriter(const std::string& path) : CFileWriter(path, true) {}
    CFileWriter(const std::string& path, bool truncate);
    ~CFileWriter() override;
    CFileWriter(const CFileWriter&) = delete;
    CFileWriter& operator=(const CFileWriter&) = delete;

    int32_t tell() override;
    bool isGood() override { return good_; }
    bool seek(int32_t offset, int32_t origin) override;
    uint32_t write(const void* buffer, uint32_t count) override;
    bool sync() override;
    bool flush() override;
    // A truncating writer's file replaces the target here, and only when all went well.
    bool close() override;

    // What the path was when it was refused for not being a regular file.
    const std::string& refusal() const { return refused_; }

private:
    void openTemporary(const std::string& path);

    FILE* file_ = nullptr;
    bool good_ = false;
    bool failed_ = false;  // any operation failed: the temporary file is dropped
    bool synced_ = false;  // nothing written since the last sync
    std::string target_;   // set while writing through a temporary file
    std::string temporary_;
    std::string refused_;
};

}  // namespace FSAWin32
