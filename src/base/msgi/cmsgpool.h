#pragma once
// The block pool of one message or delivery event class. An empty pool falls
// back on the heap (after its one pool-empty notification).
#include <cstdint>

#include "mmu/cuntypedmempool.h"

namespace MSGI {

class CMsgPool {
public:
    CMsgPool(uint16_t count, uint32_t blockSize, const char* name) : pool_(count, blockSize, name) {}
    CMsgPool(const CMsgPool&) = delete;
    CMsgPool& operator=(const CMsgPool&) = delete;

    void* allocate() { return pool_.allocate(); }
    // Pool blocks and heap blocks alike.
    void free(void* block) { pool_.free(block); }
    uint32_t getUsedCount() const { return pool_.getUsedCount(); }
    uint32_t getFreeCount() const { return pool_.getFreeCount(); }
    uint32_t getBlockSize() const { return pool_.getBlockSize(); }

private:
    MMU::CUntypedMemPool pool_;
};

}  // namespace MSGI
