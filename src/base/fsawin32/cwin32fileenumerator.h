#pragma once
// Part of the Linux implementation of the package fsawin32 (named after the platform it was first built for).
#include <cstddef>
#include <string>
#include <vector>

#include "fsai/ifileenumerator.h"

namespace FSAWin32 {

// Lists the entries matching a pattern ("*" and "?" in the last component).
class CWin32FileEnumerator : public FSAI::IFileEnumerator {
public:
    explicit CWin32FileEnumerator(const std::string& pattern);  // empty: nothing matches
    ~CWin32FileEnumerator() override;
    FSAI::CFileEntry next() override;
    bool isValid() override { return index_ < entries_.size(); }

private:
    std::vector<FSAI::CFileEntry> entries_;
    std::size_t index_ = 0;
};

}  // namespace FSAWin32
