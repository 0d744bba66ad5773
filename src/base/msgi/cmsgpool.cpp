/*
 * Serves blocks from pool_. Once a block has come from outside the pool's storage, later requests
 * look at the free count first and go straight to the heap at zero.
 */
#include "msgi/cmsgpool.h"

#include <new>

namespace MSGI {

CMsgPool::CMsgPool(uint16_t count, uint32_t blockSize, const char* name) : pool_(count, blockSize, name) {}

void* CMsgPool::allocate() {
    if (fellBack_.load(std::memory_order_relaxed) && pool_.getFreeCount() == 0) {
        return ::operator new(pool_.getBlockSize());
    }
    void* block = pool_.allocate();
    if (pool_.getIndex(block) == MMU::CUntypedMemPool::kNoIndex) fellBack_.store(true, std::memory_order_relaxed);
    return block;
}

}  // namespace MSGI
