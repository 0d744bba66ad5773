#include "mmu/cpoolpage.h"

#include "fatal/assertionfailed.h"
#include "mmu/cpagespares.h"

namespace MMU {

namespace {
// A page reports its broken preconditions as its paged pool.
constexpr const char* kPagedPool = "mmu\\defaultconfig\\cpagedpool";
}  // namespace

void CPoolPage::init(uint32_t blockSize, uint8_t blocks) {
    TQX_CHECK_AS(blockSize != 0 && blocks != 0, kPagedPool);
    const uint64_t bytes = static_cast<uint64_t>(blockSize) * blocks;
    TQX_CHECK_AS(bytes <= UINT32_MAX, kPagedPool);
    storage_ = CPageSpares::instance().take(static_cast<uint32_t>(bytes));
    freeCount_ = blocks;
    firstFree_ = 0;
    for (uint32_t i = 0; i < blocks; ++i) storage_[i * blockSize] = static_cast<uint8_t>(i + 1);
}

void* CPoolPage::allocate(uint32_t blockSize) {
    TQX_CHECK_AS(freeCount_ != 0, kPagedPool);
    unsigned char* block = storage_ + static_cast<std::size_t>(firstFree_) * blockSize;
    firstFree_ = block[0];
    --freeCount_;
    return block;
}

uint32_t CPoolPage::allocate(uint32_t blockSize, void** blocks, uint32_t count, bool initialised) {
    const uint32_t n = count < freeCount_ ? count : freeCount_;
    if (initialised) {
        for (uint32_t i = 0; i < n; ++i) blocks[i] = storage_ + static_cast<std::size_t>(firstFree_ + i) * blockSize;
        firstFree_ = static_cast<uint8_t>(firstFree_ + n);
        freeCount_ = static_cast<uint8_t>(freeCount_ - n);
        return n;
    }
    uint8_t first = firstFree_;
    for (uint32_t i = 0; i < n; ++i) {
        unsigned char* block = storage_ + static_cast<std::size_t>(first) * blockSize;
        first = block[0];
        blocks[i] = block;
    }
    firstFree_ = first;
    freeCount_ = static_cast<uint8_t>(freeCount_ - n);
    return n;
}

void CPoolPage::free(void* address, uint32_t blockSize) {
    const std::size_t offset = static_cast<std::size_t>(static_cast<unsigned char*>(address) - storage_);
    TQX_CHECK_AS(offset % blockSize == 0, kPagedPool);
    auto* block = static_cast<unsigned char*>(address);
    block[0] = firstFree_;
    firstFree_ = static_cast<uint8_t>(offset / blockSize);
    ++freeCount_;
}

void CPoolPage::releaseStorage() {
    delete[] storage_;
    storage_ = nullptr;
}

bool CPoolPage::contains(const void* address, uint32_t blockSize, uint8_t blocks) const {
    const auto* p = static_cast<const unsigned char*>(address);
    return storage_ != nullptr && p >= storage_ && p < storage_ + static_cast<std::size_t>(blockSize) * blocks;
}

}  // namespace MMU
