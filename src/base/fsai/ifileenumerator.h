#pragma once
// A listing in progress; it carries its own 16-bit reference count and is
// held through CRcPtr, deleted with its last reference.
#include <atomic>
#include <cstdint>

#include "fsai/cfileentry.h"
#include "mmu/crcptr.h"

namespace FSAI {

class IFileEnumerator {
public:
    IFileEnumerator() = default;
    virtual ~IFileEnumerator() = default;
    IFileEnumerator(const IFileEnumerator&) = delete;
    IFileEnumerator& operator=(const IFileEnumerator&) = delete;

    // The current entry; the listing moves on. An empty entry when nothing is left.
    virtual CFileEntry next() = 0;
    virtual bool isValid() = 0;

    // Counted through the operating-system service table's locked counters.
    void addRef();
    void release();

private:
    std::atomic<uint32_t> count_{0};
};

using FileEnumeratorPtr = MMU::CRcPtr<IFileEnumerator>;

}  // namespace FSAI
