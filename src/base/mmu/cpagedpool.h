#pragma once
// A pool of equal-sized blocks that grows and shrinks by pages of at most 255
// blocks; it never runs out.
//
// A thread keeps blocks of the page of its last allocation from the pool and
// hands them out to its next allocations without the lock (last released,
// first taken): an allocation that finds its keep empty takes up to half a
// keep of further blocks of that page under the same lock, and a release of a
// block of that page goes to the keep. A full keep (a quarter of a page, 2 to
// kKeptBlocks blocks) gives its older half back under one lock; the page
// count (for the calling thread's keep), the end of the thread and the pool's
// destruction give back the rest. Kept blocks count as released.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "mmu/cpoolpage.h"

namespace MMU {

struct CPagedPoolKeep;

class CPagedPool {
public:
    static constexpr uint32_t kKeptBlocks = 32;
    // The keep of a pool whose pages hold few blocks: up to a page of this many.
    static constexpr uint32_t kLargeKeptBlocks = 8;

    explicit CPagedPool(uint32_t blockSize);
    ~CPagedPool();
    CPagedPool(const CPagedPool&) = delete;
    CPagedPool& operator=(const CPagedPool&) = delete;

    void* allocate();          // never null
    void free(void* address);  // null is ignored
    // count blocks at once: the calling thread's kept blocks first, the rest
    // under one lock, in page order.
    void allocate(void** blocks, uint32_t count);
    // Gives count blocks back under one lock; null entries are ignored.
    void free(void* const* blocks, uint32_t count);
    uint32_t getBlockSize() const { return blockSize_; }

    uint8_t getBlocksPerPage() const { return blocksPerPage_; }
    // The most blocks one thread keeps.
    uint32_t getKeepLimit() const { return keepLimit_; }
    // Pages held, after the calling thread gave its kept blocks back.
    uint32_t getPageCount();
    // Blocks handed out and not released.
    uint32_t getUsedCount() const;
    // Blocks the threads keep.
    uint32_t getKeptCount() const;

    // A thread's keep joins the pool's figures; leaving, its blocks are released.
    void attachKeep(CPagedPoolKeep* keep);
    void detachKeep(CPagedPoolKeep* keep);
    // Tells pools apart that lived at the same address.
    uint64_t getSerial() const { return serial_; }

private:
    void* allocateLocked();
    // The page to allocate from; appended tells whether it was just created.
    CPoolPage& allocationPageLocked(bool* appended = nullptr);
    void freeLocked(void* address);
    int32_t findPage(const void* address) const;
    bool isEntirelyFree(int32_t page) const { return pages_[page].getFreeCount() == blocksPerPage_; }
    uint32_t usedLocked() const;
    uint32_t keptLocked() const;
    void releaseOwnKept();
    void releaseOlderHalf(CPagedPoolKeep& keep);

    mutable std::mutex mutex_;
    int32_t allocationPage_ = -1;
    uint32_t blockSize_;
    std::vector<CPoolPage> pages_;  // in creation order
    int32_t releasePage_ = -1;
    // Every page below this index has no free block.
    int32_t fullBelow_ = 0;
    uint8_t blocksPerPage_ = 0;
    uint32_t keepLimit_ = 2;
    uint64_t serial_;
    std::vector<CPagedPoolKeep*> keeps_;  // the threads' keeps of this pool
};

}  // namespace MMU
