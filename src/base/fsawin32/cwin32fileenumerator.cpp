#include "fsawin32/cwin32fileenumerator.h"

#include "platform/filesystem.h"

namespace FSAWin32 {

CWin32FileEnumerator::CWin32FileEnumerator(const std::string& pattern) {
    if (pattern.empty()) return;
    for (const auto& e : platform::fs::list(pattern)) {
        FSAI::CFileEntry entry;
        entry.name = e.name;
        entry.size = static_cast<uint32_t>(e.size);
        if (e.isDirectory) entry.attributes |= FSAI::CFileEntry::eDirectory;
        if (e.readOnly) entry.attributes |= FSAI::CFileEntry::eReadOnly;
        entries_.push_back(std::move(entry));
    }
}

CWin32FileEnumerator::~CWin32FileEnumerator() = default;

FSAI::CFileEntry CWin32FileEnumerator::next() {
    if (!isValid()) return {};
    return entries_[index_++];
}

}  // namespace FSAWin32
