#pragma once
#include <cstdio>
#include <string>

#include "fsai/iwriter.h"

namespace FSAWin32 {

// Writes a file: without truncation an existing file is opened for update at its start.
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

private:
    FILE* file_ = nullptr;
    bool good_ = false;
};

}  // namespace FSAWin32
