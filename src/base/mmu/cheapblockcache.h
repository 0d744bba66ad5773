#pragma once
// The heap blocks an empty pool hands out, kept for reuse once they come back.
// Blocks are grouped by their exact size. Each thread keeps the blocks it freed
// in a list of its own; when the list grows long, a batch of them goes to a
// shared depot, from which a thread whose list is empty takes a whole batch.
// So a burst that one thread allocates and another frees costs one lock per
// batch instead of a heap allocation and a heap release per block. The blocks
// come from the global allocation and stay counted there while they are kept;
// a full depot gives them back.
#include <cstddef>
#include <cstdint>

namespace MMU {

class CHeapBlockCache {
public:
    static constexpr uint16_t kNoClass = 0xFFFF;
    // Blocks kept per thread and size before a batch goes to the depot, and per batch.
    static constexpr uint32_t kBatch = 16;
    // Batches kept in the depot per size; further ones go back to the heap.
    static constexpr uint32_t kDepotBatches = 64;

    // The class of blocks of this size, or kNoClass when blocks of the size
    // are not kept (too large, or too many sizes). Pools ask once.
    static uint16_t classOf(std::size_t size);

    // A block of the class's size: a kept one, or a new heap block.
    static void* allocate(uint16_t sizeClass, std::size_t size);
    // Keeps a block of the class's size that allocate or the heap gave out.
    static void free(uint16_t sizeClass, void* block, std::size_t size);

    // Blocks of the class in the calling thread's list and in the depot (for checks).
    static uint32_t getLocalCount(uint16_t sizeClass);
    static uint32_t getDepotCount(uint16_t sizeClass);
};

}  // namespace MMU
