#pragma once
// A pool of equal-sized blocks that grows and shrinks by pages of at most 255
// blocks; it never runs out.
#include <cstdint>
#include <mutex>
#include <vector>

#include "mmu/cpoolpage.h"

namespace MMU {

class CPagedPool {
public:
    explicit CPagedPool(uint32_t blockSize);
    ~CPagedPool();
    CPagedPool(const CPagedPool&) = delete;
    CPagedPool& operator=(const CPagedPool&) = delete;

    void* allocate();          // never null
    void free(void* address);  // null is ignored
    uint32_t getBlockSize() const { return blockSize_; }

    uint8_t getBlocksPerPage() const { return blocksPerPage_; }
    uint32_t getPageCount() const;
    uint32_t getUsedCount() const;

private:
    int32_t findPage(const void* address) const;
    bool isEntirelyFree(int32_t page) const { return pages_[page].getFreeCount() == blocksPerPage_; }

    mutable std::mutex mutex_;
    int32_t allocationPage_ = -1;
    uint32_t blockSize_;
    std::vector<CPoolPage> pages_;  // in creation order
    int32_t releasePage_ = -1;
    uint8_t blocksPerPage_ = 0;
};

}  // namespace MMU
