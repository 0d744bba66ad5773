#pragma once
// The block pool of one message or delivery event class. An empty pool falls
// back on the heap (after its one pool-empty notification); once that has
// happened, a request that finds the pool empty goes to the heap without
// taking the pool lock.
#include <atomic>
#include <cstdint>

#include "mmu/cuntypedmempool.h"

namespace MSGI {

class CMsgPool {
public:
    CMsgPool(uint16_t count, uint32_t blockSize, const char* name);
    CMsgPool(const CMsgPool&) = delete;
    CMsgPool& operator=(const CMsgPool&) = delete;

    void* allocate();
    // Pool blocks and heap blocks alike.
    void free(void* block) { pool_.free(block); }
    uint32_t getUsedCount() const { return pool_.getUsedCount(); }
    uint32_t getFreeCount() const { return pool_.getFreeCount(); }
    uint32_t getBlockSize() const { return pool_.getBlockSize(); }

private:
    MMU::CUntypedMemPool pool_;
    std::atomic<bool> fellBack_{false};
};

}  // namespace MSGI
