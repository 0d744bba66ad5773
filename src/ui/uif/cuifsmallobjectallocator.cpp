#include "uif/cuifsmallobjectallocator.h"

#include <algorithm>
#include <new>

#include "fatal/assertionfailed.h"
#include "mmu/cpagespares.h"

namespace UIF {

namespace {
constexpr const char* kAllocatorSource = "cuifsmallobject";
}

CUIFSmallObjectAllocator::CUIFSmallObjectAllocator(uint32_t sizeLimit)
    : classOf_(static_cast<size_t>(std::min<uint32_t>(sizeLimit, kMaxSizeLimit)) + 1, kNoClass),
      sizeLimit_(std::min<uint32_t>(sizeLimit, kMaxSizeLimit)) {}

CUIFSmallObjectAllocator::~CUIFSmallObjectAllocator() {
    for (SizeClass& c : classes_) c.freeAll();
}

CUIFSmallObjectAllocator& CUIFSmallObjectAllocator::instance() {
    // Never destroyed: objects may be released by static destructors of other units.
    static auto* allocator = new CUIFSmallObjectAllocator(64);
    return *allocator;
}

size_t CUIFSmallObjectAllocator::chunkCount(uint32_t blockSize) const {
    for (const SizeClass& c : classes_)
        if (c.blockSize == blockSize) return c.chunks.size();
    return 0;
}

void* CUIFSmallObjectAllocator::allocateNew(size_t size) {
    if (size > sizeLimit_) return ::operator new(size);
    const auto blockSize = static_cast<uint32_t>(size);
    if (const uint8_t known = classOf(blockSize); known != kNoClass) return classes_[known].allocate();
    TQX_CHECK_AS(blockSize != 0, kAllocatorSource);
    SizeClass fresh;
    fresh.blockSize = blockSize;
    const uint32_t perChunk = blockSize > 4096 ? 8 * blockSize : 4096 / blockSize;
    fresh.blocksPerChunk = static_cast<uint8_t>(std::min<uint32_t>(perChunk, 255));
    TQX_CHECK_AS(fresh.blocksPerChunk != 0, kAllocatorSource);
    auto it = std::lower_bound(classes_.begin(), classes_.end(), blockSize,
                               [](const SizeClass& c, uint32_t s) { return c.blockSize < s; });
    it = classes_.insert(it, std::move(fresh));
    // The insertion moved the classes above it.
    for (size_t i = 0; i < classes_.size(); ++i) classOf_[classes_[i].blockSize] = static_cast<uint8_t>(i);
    return it->allocate();
}

void CUIFSmallObjectAllocator::releaseAny(void* address, size_t size) {
    if (!address) return;
    if (size > sizeLimit_) {
        ::operator delete(address);
        return;
    }
    const uint8_t known = classOf(static_cast<uint32_t>(size));
    TQX_CHECK_AS(known != kNoClass, kAllocatorSource);
    classes_[known].release(address);
}

void* CUIFSmallObjectAllocator::SizeClass::allocate() {
    if (allocationChunk == kNone || chunks[allocationChunk].freeBlocks == 0) {
        allocationChunk = kNone;
        // The first chunk with a free block; the chunks below fullBelow have none.
        for (size_t i = fullBelow; i < chunks.size(); ++i) {
            if (chunks[i].freeBlocks != 0) {
                allocationChunk = i;
                break;
            }
        }
        if (allocationChunk == kNone) {
            const uint64_t bytes = uint64_t{blockSize} * blocksPerChunk;
            TQX_CHECK_AS(bytes <= UINT32_MAX, kAllocatorSource);
            Chunk chunk;
            chunk.data = MMU::CPageSpares::instance().take(static_cast<uint32_t>(bytes));
            for (uint32_t i = 0; i < blocksPerChunk; ++i)
                chunk.data[static_cast<size_t>(i) * blockSize] = static_cast<uint8_t>(i + 1);
            chunk.firstFree = 0;
            chunk.freeBlocks = blocksPerChunk;
            chunks.push_back(chunk);
            allocationChunk = chunks.size() - 1;
            releaseChunk = 0;
        }
        fullBelow = allocationChunk;
    }
    Chunk& chunk = chunks[allocationChunk];
    TQX_CHECK_AS(chunk.freeBlocks != 0, kAllocatorSource);
    uint8_t* block = chunk.data + static_cast<size_t>(chunk.firstFree) * blockSize;
    chunk.firstFree = *block;
    --chunk.freeBlocks;
    return block;
}

void CUIFSmallObjectAllocator::SizeClass::release(void* address) {
    auto* p = static_cast<uint8_t*>(address);
    const size_t chunkBytes = static_cast<size_t>(blockSize) * blocksPerChunk;
    auto holds = [&](size_t i) { return p >= chunks[i].data && p < chunks[i].data + chunkBytes; };
    // Outward from the release chunk.
    size_t found = kNone;
    const size_t start = releaseChunk == kNone || releaseChunk >= chunks.size() ? 0 : releaseChunk;
    for (size_t d = 0; found == kNone; ++d) {
        const bool before = d <= start;
        const bool after = d > 0 && start + d < chunks.size();
        if (!before && !after) break;
        if (before && holds(start - d))
            found = start - d;
        else if (after && holds(start + d))
            found = start + d;
    }
    TQX_CHECK_AS(found != kNone, kAllocatorSource);
    releaseChunk = found;
    Chunk& chunk = chunks[found];
    const size_t offset = static_cast<size_t>(p - chunk.data);
    TQX_CHECK_AS(offset % blockSize == 0, kAllocatorSource);
    const size_t index = offset / blockSize;
    TQX_CHECK_AS(index <= 255, kAllocatorSource);
    *p = chunk.firstFree;
    chunk.firstFree = static_cast<uint8_t>(index);
    ++chunk.freeBlocks;
    if (found < fullBelow) fullBelow = found;
    if (chunk.freeBlocks != blocksPerChunk) return;
    const size_t last = chunks.size() - 1;
    if (found == last) {
        if (chunks.size() >= 2 && chunks[last - 1].freeBlocks == blocksPerChunk) {
            dropLast();
            allocationChunk = 0;
            releaseChunk = 0;
        }
        return;
    }
    // The free chunk goes last; a free chunk there already is given up.
    if (chunks[last].freeBlocks == blocksPerChunk) dropLast();
    const size_t end = chunks.size() - 1;
    if (found != end) std::swap(chunks[found], chunks[end]);
    allocationChunk = end;
}

void CUIFSmallObjectAllocator::SizeClass::freeAll() {
    for (Chunk& chunk : chunks) delete[] chunk.data;
    chunks.clear();
}

void CUIFSmallObjectAllocator::SizeClass::dropLast() {
    MMU::CPageSpares::instance().give(chunks.back().data, blockSize * blocksPerChunk);
    chunks.pop_back();
}

}  // namespace UIF
