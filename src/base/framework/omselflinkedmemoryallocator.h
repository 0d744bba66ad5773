/*
 * Hands out blocks for one type from a free list whose links lie inside the unused blocks
 * themselves. An allocation pops the head, a free pushes onto it, and an empty list makes the pool
 * take one more chunk and cut it up. Requests of another size bypass the pool both ways, so a
 * block must be freed with a size that takes the route it was allocated by. One mutex guards the
 * list, the counts and the chunk size.
 */
#pragma once
// Pool of fixed-size blocks taken from the memory manager in whole chunks.
// Chunks are kept for the life of the pool.
#include <cstddef>
#include <mutex>

#include "framework/iexfmemoryallocator.h"
#include "framework/omlist.h"
#include "framework/ommemorymanager.h"

template <class T, int Unused = 0>
class OMSelfLinkedMemoryAllocator : public IExfMemoryAllocator {
public:
    static OMSelfLinkedMemoryAllocator* instance() {
        // Never destroyed: blocks may come back during process exit.
        static OMSelfLinkedMemoryAllocator* const pool = new OMSelfLinkedMemoryAllocator();
        return pool;
    }

    void setChunkSize(int blocks) {
        std::lock_guard<std::mutex> lock(mutex_);
        // Affects later chunks only. With 0 or less the pool cannot grow, and allocate returns
        // null once the list is empty.
        chunkSize_ = blocks;
    }

    // Requests of the block's own size (or 0) come from the pool; others from the memory manager.
    void* allocate(std::size_t size) override {
        if (size != 0 && size != sizeof(T)) return OMMemoryManager::instance()->allocate(size);
        std::lock_guard<std::mutex> lock(mutex_);
        if (!freeList_ && !addChunk()) return nullptr;
        Block* block = freeList_;
        freeList_ = block->next;
        --freeCount_;
        return block;
    }

    void free(void* block, std::size_t size) override {
        if (!block) return;
        if (size != 0 && size != sizeof(T)) {
            OMMemoryManager::instance()->free(block, size);
            return;
        }
        std::lock_guard<std::mutex> lock(mutex_);
        auto* b = static_cast<Block*>(block);
        // The link overwrites the first bytes of the block, so its old content is gone.
        b->next = freeList_;
        freeList_ = b;
        ++freeCount_;
    }

    int getFreeCount() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return freeCount_;
    }
    int getBlockCount() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return blockCount_;
    }

private:
    // At least as large as a pointer, even for a smaller T.
    union Block {
        Block* next;
        alignas(T) unsigned char storage[sizeof(T)];
    };

    OMSelfLinkedMemoryAllocator() = default;

    bool addChunk() {
        if (chunkSize_ <= 0) return false;
        auto* chunk = static_cast<Block*>(
            OMMemoryManager::instance()->allocate(sizeof(Block) * static_cast<std::size_t>(chunkSize_)));
        chunks_.add(chunk);
        // Pushing from the back leaves the lowest block at the head: 3 blocks are pushed 2, 1, 0
        // and handed out 0, 1, 2.
        for (int i = chunkSize_ - 1; i >= 0; --i) {
            chunk[i].next = freeList_;
            freeList_ = &chunk[i];
        }
        freeCount_ += chunkSize_;
        blockCount_ += chunkSize_;
        return true;
    }

    Block* freeList_ = nullptr;
    int chunkSize_ = 100;
    int freeCount_ = 0;
    int blockCount_ = 0;
    OMList<void*> chunks_;
    mutable std::mutex mutex_;
};
