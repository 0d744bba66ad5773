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

    void* allocate(size_t size);
    void release(void* address, size_t size);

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

        void* allocate();
        void release(void* address);
        void freeAll();
        // Removes the last chunk; its storage goes to the process's page spares.
        void dropLast();
    };
    static constexpr size_t kNone = static_cast<size_t>(-1);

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
