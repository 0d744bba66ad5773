#include "mmu/cpagedpool.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

#include "fatal/assertionfailed.h"
#include "mmu/cpagespares.h"
#include "mmu/poolregistry.h"

namespace MMU {

// The blocks one thread keeps of one pool. Only the thread changes it; the
// pool reads the count under its lock for its figures.
struct CPagedPoolKeep {
    CPagedPool* pool = nullptr;
    uint64_t serial = 0;
    // The page of the thread's last locked allocation: only its blocks are kept.
    const unsigned char* pageBegin = nullptr;
    const unsigned char* pageEnd = nullptr;
    std::atomic<uint32_t> count{0};
    std::array<void*, CPagedPool::kKeptBlocks> blocks{};

    void reset() {
        pool = nullptr;
        serial = 0;
        pageBegin = pageEnd = nullptr;
        count.store(0, std::memory_order_relaxed);
    }
};

namespace {

constinit std::atomic<uint64_t> gNextSerial{1};

// A thread's keeps, one per pool it used lately.
struct CThreadKeeps {
    static constexpr std::size_t kPools = 8;
    std::array<CPagedPoolKeep, kPools> keeps{};
    std::size_t last = 0;    // the keep used last: asked first
    std::size_t before = 0;  // the one used before it, of another pool: asked next
    std::size_t nextVictim = 0;
};

// The keep leaves its pool when the pool still lives; a pool destroyed
// meanwhile dropped its blocks with its pages.
void leave(CPagedPoolKeep& keep) {
    if (keep.pool != nullptr) PoolRegistry::detachKeep(keep.pool, keep.serial, &keep);
    keep.reset();
}

thread_local CThreadKeeps* tKeeps = nullptr;
thread_local bool tKeepsEnded = false;

struct CThreadKeepsOwner {
    ~CThreadKeepsOwner() {
        if (tKeeps != nullptr) {
            for (CPagedPoolKeep& keep : tKeeps->keeps) leave(keep);
            delete tKeeps;
            tKeeps = nullptr;
        }
        tKeepsEnded = true;
    }
};

// The last page goes; its storage of that many bytes goes to the process's spares.
void dropLastPage(std::vector<CPoolPage>& pages, uint32_t bytes) {
    CPageSpares::instance().give(pages.back().getStorage(), bytes);
    pages.pop_back();
}

// keepOf beyond the keep used last.
[[gnu::noinline]] CPagedPoolKeep* findKeep(CPagedPool* pool, bool create) {
    CThreadKeeps* keeps = tKeeps;
    if (keeps == nullptr) {
        if (!create || tKeepsEnded) return nullptr;
        thread_local CThreadKeepsOwner owner;
        keeps = tKeeps = new CThreadKeeps;
    }
    CPagedPoolKeep* empty = nullptr;
    for (std::size_t i = 0; i < CThreadKeeps::kPools; ++i) {
        CPagedPoolKeep& keep = keeps->keeps[i];
        if (keep.pool == pool) {
            if (keep.serial == pool->getSerial()) {
                keeps->before = keeps->last;
                keeps->last = i;
                return &keep;
            }
            keep.reset();  // of a destroyed pool that lived here
        }
        if (keep.pool == nullptr && empty == nullptr) empty = &keep;
    }
    if (!create) return nullptr;
    if (empty == nullptr) {
        empty = &keeps->keeps[keeps->nextVictim];
        keeps->nextVictim = (keeps->nextVictim + 1) % CThreadKeeps::kPools;
        leave(*empty);
    }
    empty->pool = pool;
    empty->serial = pool->getSerial();
    pool->attachKeep(empty);
    keeps->before = keeps->last;
    keeps->last = static_cast<std::size_t>(empty - keeps->keeps.data());
    return empty;
}

// The calling thread's keep of the pool; null when it has none and create is false. A thread that
// takes from two pools in turn (objects and their parts) finds both without a search.
inline CPagedPoolKeep* keepOf(CPagedPool* pool, bool create) {
    if (CThreadKeeps* keeps = tKeeps; keeps != nullptr) {
        CPagedPoolKeep& last = keeps->keeps[keeps->last];
        if (last.pool == pool && last.serial == pool->getSerial()) return &last;
        CPagedPoolKeep& before = keeps->keeps[keeps->before];
        if (before.pool == pool && before.serial == pool->getSerial()) {
            std::swap(keeps->last, keeps->before);
            return &before;
        }
    }
    return findKeep(pool, create);
}

}  // namespace

CPagedPool::CPagedPool(uint32_t blockSize)
    : blockSize_(blockSize), serial_(gNextSerial.fetch_add(1, std::memory_order_relaxed)) {
    TQX_CHECK(blockSize != 0 && blockSize <= 4096);
    const uint32_t pageBytes = blockSize <= 8 ? 2048 : 4096;
    const uint32_t blocks = pageBytes / blockSize;
    blocksPerPage_ = static_cast<uint8_t>(blocks > 255 ? 255 : blocks);
    // A keep much smaller than a page: kept blocks hold their page, and a few
    // objects in use must not spread over more pages because of them. Where a
    // page holds only a few large blocks, the keep may take a page's worth of
    // up to 8, so that a thread making many of them does not take the lock for
    // every second one; at most that one page is held.
    keepLimit_ = std::max(std::clamp<uint32_t>(blocksPerPage_ / 4, 2, kKeptBlocks),
                          std::min<uint32_t>(blocksPerPage_, kLargeKeptBlocks));
    PoolRegistry::add(this);
}

CPagedPool::~CPagedPool() {
    releaseOwnKept();
    // Counted while every keep of another thread is still attached: once the
    // pool has left the registry, an ending thread drops its keep unasked.
    uint32_t used = 0;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        used = usedLocked();
    }
    PoolRegistry::remove(this);
    if (used != 0) {
        // Objects still alive (held by statics at exit) keep valid memory.
        std::fprintf(stderr, "CPagedPool: %u block(s) of %u bytes still in use at destruction\n",
                     static_cast<unsigned>(used), static_cast<unsigned>(blockSize_));
        for (CPoolPage& page : pages_) PoolRegistry::keep(page.getStorage());
        return;
    }
    // Blocks other threads still keep are dropped with the pages.
    for (CPoolPage& page : pages_) page.releaseStorage();
}

void* CPagedPool::allocate() {
    CPagedPoolKeep* keep = keepOf(this, true);
    if (keep != nullptr) {
        if (const uint32_t count = keep->count.load(std::memory_order_relaxed); count != 0) {
            keep->count.store(count - 1, std::memory_order_relaxed);
            return keep->blocks[count - 1];
        }
    }
    std::lock_guard<std::mutex> guard(mutex_);
    void* block = allocateLocked();
    if (keep != nullptr) {
        CPoolPage& page = pages_[allocationPage_];
        keep->pageBegin = page.getStorage();
        keep->pageEnd = keep->pageBegin + static_cast<std::size_t>(blockSize_) * blocksPerPage_;
        // More blocks of the same page while the lock is held, handed out in page order.
        std::array<void*, kKeptBlocks / 2> bulk;
        const uint32_t taken = page.allocate(blockSize_, bulk.data(), keepLimit_ / 2);
        for (uint32_t i = 0; i < taken; ++i) keep->blocks[i] = bulk[taken - 1 - i];
        keep->count.store(taken, std::memory_order_relaxed);
    }
    return block;
}

void* CPagedPool::allocateLocked() { return allocationPageLocked().allocate(blockSize_); }

CPoolPage& CPagedPool::allocationPageLocked(bool* appended) {
    if (appended != nullptr) *appended = false;
    if (allocationPage_ < 0 || pages_[allocationPage_].getFreeCount() == 0) {
        allocationPage_ = -1;
        // The first page with a free block; the pages below fullBelow_ have none.
        for (std::size_t i = static_cast<std::size_t>(fullBelow_); i < pages_.size(); ++i) {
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
            if (appended != nullptr) *appended = true;
        }
        fullBelow_ = allocationPage_;
    }
    return pages_[allocationPage_];
}

void CPagedPool::allocate(void** blocks, uint32_t count) {
    uint32_t taken = 0;
    if (CPagedPoolKeep* keep = keepOf(this, false); keep != nullptr) {
        uint32_t kept = keep->count.load(std::memory_order_relaxed);
        while (taken < count && kept != 0) blocks[taken++] = keep->blocks[--kept];
        keep->count.store(kept, std::memory_order_relaxed);
    }
    if (taken == count) return;
    std::lock_guard<std::mutex> guard(mutex_);
    while (taken < count) {
        bool appended = false;
        CPoolPage& page = allocationPageLocked(&appended);
        taken += page.allocate(blockSize_, blocks + taken, count - taken, appended);
    }
}

void CPagedPool::free(void* const* blocks, uint32_t count) {
    std::lock_guard<std::mutex> guard(mutex_);
    for (uint32_t i = 0; i < count; ++i) {
        if (blocks[i] != nullptr) freeLocked(blocks[i]);
    }
}

void CPagedPool::free(void* address) {
    if (address == nullptr) return;
    if (CPagedPoolKeep* keep = keepOf(this, false); keep != nullptr) {
        const auto* p = static_cast<const unsigned char*>(address);
        if (p >= keep->pageBegin && p < keep->pageEnd &&
            static_cast<std::size_t>(p - keep->pageBegin) % blockSize_ == 0) {
            uint32_t count = keep->count.load(std::memory_order_relaxed);
            // A block released twice would be handed out twice.
            for (uint32_t i = 0; i < count; ++i) TQX_CHECK(keep->blocks[i] != address);
            if (count == keepLimit_) {
                releaseOlderHalf(*keep);
                count = keep->count.load(std::memory_order_relaxed);
            }
            keep->blocks[count] = address;
            keep->count.store(count + 1, std::memory_order_relaxed);
            return;
        }
    }
    std::lock_guard<std::mutex> guard(mutex_);
    freeLocked(address);
}

void CPagedPool::releaseOlderHalf(CPagedPoolKeep& keep) {
    const uint32_t half = keepLimit_ / 2;
    std::lock_guard<std::mutex> guard(mutex_);
    const uint32_t count = keep.count.load(std::memory_order_relaxed);
    for (uint32_t i = 0; i < half; ++i) freeLocked(keep.blocks[i]);
    for (uint32_t i = half; i < count; ++i) keep.blocks[i - half] = keep.blocks[i];
    keep.count.store(count - half, std::memory_order_relaxed);
}

void CPagedPool::attachKeep(CPagedPoolKeep* keep) {
    std::lock_guard<std::mutex> guard(mutex_);
    keeps_.push_back(keep);
}

void CPagedPool::detachKeep(CPagedPoolKeep* keep) {
    std::lock_guard<std::mutex> guard(mutex_);
    auto it = std::find(keeps_.begin(), keeps_.end(), keep);
    if (it == keeps_.end()) return;
    keeps_.erase(it);
    const uint32_t count = keep->count.load(std::memory_order_relaxed);
    keep->count.store(0, std::memory_order_relaxed);
    for (uint32_t i = 0; i < count; ++i) freeLocked(keep->blocks[i]);
}

void CPagedPool::releaseOwnKept() {
    CPagedPoolKeep* keep = keepOf(this, false);
    if (keep == nullptr || keep->count.load(std::memory_order_relaxed) == 0) return;
    std::lock_guard<std::mutex> guard(mutex_);
    const uint32_t count = keep->count.load(std::memory_order_relaxed);
    keep->count.store(0, std::memory_order_relaxed);
    for (uint32_t i = 0; i < count; ++i) freeLocked(keep->blocks[i]);
}

void CPagedPool::freeLocked(void* address) {
    const int32_t count = static_cast<int32_t>(pages_.size());
    TQX_CHECK(count != 0 && releasePage_ >= 0 && releasePage_ < count);
    const int32_t page = findPage(address);
    TQX_CHECK(page >= 0);
    releasePage_ = page;
    // A page with every block free cannot take one more back.
    TQX_CHECK(!isEntirelyFree(page));
    pages_[page].free(address, blockSize_);
    if (page < fullBelow_) fullBelow_ = page;
    if (!isEntirelyFree(page)) return;

    // Keep at most one entirely free page, at the end of the array.
    int32_t last = count - 1;
    if (page != last) {
        if (isEntirelyFree(last)) {
            dropLastPage(pages_, blockSize_ * blocksPerPage_);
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
        dropLastPage(pages_, blockSize_ * blocksPerPage_);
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

uint32_t CPagedPool::getPageCount() {
    releaseOwnKept();
    std::lock_guard<std::mutex> guard(mutex_);
    return static_cast<uint32_t>(pages_.size());
}

uint32_t CPagedPool::getUsedCount() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return usedLocked();
}

uint32_t CPagedPool::getKeptCount() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return keptLocked();
}

uint32_t CPagedPool::usedLocked() const {
    uint32_t used = 0;
    for (const CPoolPage& page : pages_) used += blocksPerPage_ - page.getFreeCount();
    const uint32_t kept = keptLocked();
    return used > kept ? used - kept : 0;
}

uint32_t CPagedPool::keptLocked() const {
    uint32_t kept = 0;
    for (const CPagedPoolKeep* keep : keeps_) kept += keep->count.load(std::memory_order_relaxed);
    return kept;
}

}  // namespace MMU
