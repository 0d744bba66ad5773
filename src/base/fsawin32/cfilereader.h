#pragma once
// Part of the Linux implementation of the package fsawin32 (named after the platform it was first built for).
#include <cstdio>
#include <string>

#include "fsai/ireader.h"

namespace FSAWin32 {

// Reads a file as raw bytes. An empty path (a refused one) never opens, and
// neither does anything but a regular file (a named pipe never blocks the open).
class CFileReader : public FSAI::IReader {
public:
    explicit CFileReader(const std::string& path);
    ~CFileReader() override;
    CFileReader(const CFileReader&) = delete;
    CFileReader& operator=(const CFileReader&) = delete;

    int32_t tell() override;
    bool isGood() override { return good_; }
    uint32_t read(void* buffer, uint32_t count) override;
    bool seek(int32_t offset, int32_t origin) override;

    // What the path was when it was refused for not being a regular file.
    const std::string& refusal() const { return refused_; }

private:
    FILE* file_ = nullptr;
    bool good_ = false;
    std::string refused_;
};

}  // namespace FSAWin32
