#pragma once
// The allocator of the small objects: fixed-size blocks from chunks of about 4 KB, one size
// class per block size, each keeping at most one entirely free chunk; the chunks given up go to
// the process's page spares, which serve new chunks of their size. Requests above the size
// limit go to the global allocator. UI thread only; no lock.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace UIF {

class CUIFSmallObjectAllocator {
public:
    explicit CUIFSmallObjectAllocator(uint32_t sizeLimit);
    ~CUIFSmallObjectAllocator();
    CUIFSmallObjectAllocator(const CUIFSmallObjectAllocator&) = delete;
    CUIFSmallObjectAllocator& operator=(const CUIFSmallObjectAllocator&) = delete;

    // The block of a known size from its open chunk, and a block back to the chunk of the last
    // release while that keeps a block in use, are taken and given here; the rest out of line.
    void* allocate(size_t size) {
        if (size <= sizeLimit_)
            if (const uint8_t known = classOf(static_cast<uint32_t>(size)); known != kNoClass)
                if (void* block = classes_[known].allocateOpen()) return block;
        return allocateNew(size);
    }
    void release(void* address, size_t size) {
        if (address && size <= sizeLimit_)
            if (const uint8_t known = classOf(static_cast<uint32_t>(size)); known != kNoClass)
                if (classes_[known].releaseKept(address)) return;
        releaseAny(address, size);
    }

    // The program's one allocator.
    static CUIFSmallObjectAllocator& instance();

    // Chunks of the size class of that block size (0 when there is none).
    size_t chunkCount(uint32_t blockSize) const;

private:
    struct Chunk {
        uint8_t* data = nullptr;
        uint8_t firstFree = 0;
        uint8_t freeBlocks = 0;
    };
    struct SizeClass {
        uint32_t blockSize = 0;
        uint8_t blocksPerChunk = 0;
        std::vector<Chunk> chunks;
        size_t allocationChunk = kNone;
        size_t releaseChunk = kNone;
        // Every chunk below this index has no free block.
        size_t fullBelow = 0;

        void* allocate();
        void release(void* address);
        // A block of the allocation chunk while it has one; null otherwise.
        void* allocateOpen() {
            if (allocationChunk == kNone) return nullptr;
            Chunk& chunk = chunks[allocationChunk];
            if (chunk.freeBlocks == 0) return nullptr;
            uint8_t* block = chunk.data + static_cast<size_t>(chunk.firstFree) * blockSize;
            chunk.firstFree = *block;
            --chunk.freeBlocks;
            return block;
        }
        // The block back to the release chunk when it lies there, on a block's boundary, and the
        // chunk keeps another in use; false otherwise, nothing done.
        bool releaseKept(void* address) {
            if (releaseChunk >= chunks.size()) return false;
            Chunk& chunk = chunks[releaseChunk];
            const auto offset = reinterpret_cast<uintptr_t>(address) - reinterpret_cast<uintptr_t>(chunk.data);
            if (offset >= uintptr_t{blockSize} * blocksPerChunk || offset % blockSize != 0 ||
                chunk.freeBlocks + 1 >= blocksPerChunk)
                return false;
            auto* p = static_cast<uint8_t*>(address);
            *p = chunk.firstFree;
            chunk.firstFree = static_cast<uint8_t>(offset / blockSize);
            ++chunk.freeBlocks;
            if (releaseChunk < fullBelow) fullBelow = releaseChunk;
            return true;
        }
        void freeAll();
        // Removes the last chunk; its storage goes to the process's page spares.
        void dropLast();
    };
    static constexpr size_t kNone = static_cast<size_t>(-1);

    void* allocateNew(size_t size);
    void releaseAny(void* address, size_t size);

    static constexpr uint8_t kNoClass = 0xFF;
    // A larger limit is taken as this one: the look-up holds a class's index in a byte.
    static constexpr uint32_t kMaxSizeLimit = 254;

    // The size class of the block size (kNoClass when there is none), by a look-up of the size.
    uint8_t classOf(uint32_t blockSize) const { return classOf_[blockSize]; }

    std::vector<SizeClass> classes_;
    // By block size up to the size limit: the index of its size class in classes_.
    std::vector<uint8_t> classOf_;
    uint32_t sizeLimit_;
};

}  // namespace UIF
