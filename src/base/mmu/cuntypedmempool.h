#pragma once
// A pool of a fixed number of equal-sized blocks; an empty pool falls back on
// the heap after one pool-empty notification. Its heap blocks are kept for
// reuse when they come back (CHeapBlockCache).
//
// The free blocks form a ring of block indices, taken first in, first out:
// the blocks in index order, then those that came back, in the order they
// came back. The ring starts as its slots would read after construction
// (slot i + 1 holding block i) without being written: the blocks never handed
// out are counted off, and a slot is first written when a block comes back
// into it. Nothing of a block, its ring slot or its in-use flag is written
// before the block is first used.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace MMU {

struct CPoolStatistics {
    int32_t capacity = 0;
    int32_t freeCount = 0;
    int32_t lowestFreeCount = 0;
};

class CUntypedMemPool {
public:
    static constexpr uint16_t kNoIndex = 0xFFFF;

    using PoolLowCallback = void (*)(const char* poolName, int32_t freeCount);
    using PoolEmptyCallback = void (*)(const char* text, int32_t value);

    CUntypedMemPool(uint16_t count, uint32_t blockSize, const char* name);
    ~CUntypedMemPool();
    CUntypedMemPool(const CUntypedMemPool&) = delete;
    CUntypedMemPool& operator=(const CUntypedMemPool&) = delete;

    void* allocate();          // never null
    void free(void* address);  // null and heap blocks accepted
    void* getBlock(uint16_t index) const;
    uint16_t getIndex(const void* address) const;  // kNoIndex when not a block of this pool
    void releaseIndex(uint16_t index);

    uint32_t getFreeCount() const;
    uint32_t getUsedCount() const;
    void getStatistics(CPoolStatistics& statistics) const;
    // Appends the ring's slots from the one after the write position up to the
    // read position: the last blocks taken, as many as are in use, oldest first.
    void getUsedIndices(std::vector<uint16_t>& indices) const;

    const char* getName() const { return name_; }
    uint16_t getCapacity() const { return capacity_; }
    uint32_t getBlockSize() const { return blockSize_; }

    // Process-wide; null removes the pool-low callback and restores the
    // default pool-empty callback (a line on stderr, then the heap fallback).
    static void setPoolLowCallback(PoolLowCallback callback);
    static void setPoolEmptyCallback(PoolEmptyCallback callback);
    // Gives the pool-empty notification for text.
    static void notifyPoolEmpty(const char* text);

private:
    uint16_t ringSize() const { return static_cast<uint16_t>(capacity_ + 1); }
    bool hasOwnBook() const { return reinterpret_cast<const unsigned char*>(ring_) == book_; }

    // The storage, ring and flags of a pool from this size on give their pages back at construction.
    static constexpr std::size_t kDroppedBytes = 16 * 1024;

    // Grouped by who writes them: a thread taking blocks and a thread giving
    // them back then do not pull each other's cache lines, and a request served
    // from the heap reads only lines that nobody writes.
    uint32_t blockSize_;
    std::atomic<uint16_t>* ring_;
    int32_t lowThreshold_;
    const char* name_;
    unsigned char* storage_;
    uint16_t capacity_;
    uint16_t heapClass_;  // of the heap blocks handed out when empty
    uint8_t* inUse_;      // one flag per block: catches a block returned twice
    std::atomic<bool> emptyReported_;
    // Written by the taking side.
    alignas(64) std::atomic<uint16_t> readPos_;
    std::atomic<int32_t> fresh_;  // the first block never handed out (may pass the capacity)
    std::atomic<int32_t> lowestFreeCount_;
    std::atomic<bool> lowState_;
    // Written by the returning side, and the count by both: a block's return
    // writes one line, which a taker reads and writes once. A pool of few
    // blocks keeps its ring and flags on this line too (the rest of the line
    // keeps the next object off it).
    alignas(64) std::atomic<uint16_t> writePos_;
    // Blocks put into the ring, counted up to the ring's size: below it, the
    // slots after the write position still read as at construction.
    std::atomic<uint16_t> written_;
    // Blocks handed out: exact while other threads move the ring positions.
    std::atomic<uint32_t> used_;
    alignas(std::atomic<uint16_t>) unsigned char book_[56];
};

}  // namespace MMU
