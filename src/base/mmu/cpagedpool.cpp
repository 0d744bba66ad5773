#include "mmu/cpagedpool.h"

#include <cstdio>
#include <utility>

#include "mmu/poolregistry.h"
#include "fatal/assertionfailed.h"

namespace MMU {

CPagedPool::CPagedPool(uint32_t blockSize) : blockSize_(blockSize) {
    TQX_CHECK(blockSize != 0 && blockSize <= 4096);
    const uint32_t pageBytes = blockSize <= 8 ? 2048 : 4096;
    const uint32_t blocks = pageBytes / blockSize;
    blocksPerPage_ = static_cast<uint8_t>(blocks > 255 ? 255 : blocks);
    PoolRegistry::add(this);
}

CPagedPool::~CPagedPool() {
    PoolRegistry::remove(this);
    const uint32_t used = getUsedCount();
    if (used != 0) {
        // Objects still alive (held by statics at exit) keep valid memory.
        std::fprintf(stderr, "CPagedPool: %u block(s) of %u bytes still in use at destruction\n",
                     static_cast<unsigned>(used), static_cast<unsigned>(blockSize_));
        for (CPoolPage& page : pages_) PoolRegistry::keep(page.getStorage());
        return;
    }
    for (CPoolPage& page : pages_) page.releaseStorage();
}

void* CPagedPool::allocate() {
    std::lock_guard<std::mutex> guard(mutex_);
    if (allocationPage_ < 0 || pages_[allocationPage_].getFreeCount() == 0) {
        allocationPage_ = -1;
        for (std::size_t i = 0; i < pages_.size(); ++i) {
            if (pages_[i].getFreeCount() != 0) {
                allocationPage_ = static_cast<int32_t>(i);
                break;
            }
        }
        if (allocationPage_ < 0) {
            CPoolPage page;
            page.init(blockSize_, blocksPerPage_);
            pages_.push_back(page);
            allocationPage_ = static_cast<int32_t>(pages_.size()) - 1;
            releasePage_ = 0;
        }
    }
    return pages_[allocationPage_].allocate(blockSize_);
}

void CPagedPool::free(void* address) {
    if (address == nullptr) return;
    std::lock_guard<std::mutex> guard(mutex_);
    const int32_t count = static_cast<int32_t>(pages_.size());
    TQX_CHECK(count != 0 && releasePage_ >= 0 && releasePage_ < count);
    const int32_t page = findPage(address);
    TQX_CHECK(page >= 0);
    releasePage_ = page;
    // A page with every block free cannot take one more back.
    TQX_CHECK(!isEntirelyFree(page));
    pages_[page].free(address, blockSize_);
    if (!isEntirelyFree(page)) return;

    // Keep at most one entirely free page, at the end of the array.
    int32_t last = count - 1;
    if (page != last) {
        if (isEntirelyFree(last)) {
            pages_[last].releaseStorage();
            pages_.pop_back();
            --last;
            allocationPage_ = releasePage_;
            if (page != last) {
                std::swap(pages_[page], pages_[last]);
                allocationPage_ = last;
            }
        } else {
            std::swap(pages_[page], pages_[last]);
            allocationPage_ = last;
        }
    } else if (count >= 2 && isEntirelyFree(last - 1)) {
        pages_[last].releaseStorage();
        pages_.pop_back();
        allocationPage_ = 0;
        releasePage_ = 0;
    }
}

// Searches outward from the page of the previous release: +0, +1, -1, +2, -2 ...
int32_t CPagedPool::findPage(const void* address) const {
    const int32_t count = static_cast<int32_t>(pages_.size());
    for (int32_t step = 0; step < count; ++step) {
        const int32_t up = releasePage_ + step;
        if (up < count && pages_[up].contains(address, blockSize_, blocksPerPage_)) return up;
        const int32_t down = releasePage_ - step;
        if (step != 0 && down >= 0 && pages_[down].contains(address, blockSize_, blocksPerPage_)) return down;
    }
    return -1;
}

uint32_t CPagedPool::getPageCount() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return static_cast<uint32_t>(pages_.size());
}

uint32_t CPagedPool::getUsedCount() const {
    std::lock_guard<std::mutex> guard(mutex_);
    uint32_t used = 0;
    for (const CPoolPage& page : pages_) used += blocksPerPage_ - page.getFreeCount();
    return used;
}

}  // namespace MMU
