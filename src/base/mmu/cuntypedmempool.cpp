#include "mmu/cuntypedmempool.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "mmu/cbadalloc.h"
#include "mmu/cheapblockcache.h"
#include "mmu/poolregistry.h"
#include "ossi/iosservicemgr.h"
#include "platform/pages.h"
#include "platform/prefetch.h"
#include "fatal/assertionfailed.h"

namespace MMU {

namespace {

// Exhaustion before anyone installed a handler is reported and survived.
void defaultPoolEmpty(const char* text, int32_t /*value*/) {
    std::fprintf(stderr, "MemoryPoolEmpty: %s\n", text ? text : "");
}

constinit std::atomic<CUntypedMemPool::PoolLowCallback> gPoolLow{nullptr};
constinit std::atomic<CUntypedMemPool::PoolEmptyCallback> gPoolEmpty{&defaultPoolEmpty};

}  // namespace

CUntypedMemPool::CUntypedMemPool(uint16_t count, uint32_t blockSize, const char* name)
    : blockSize_(blockSize),
      ring_(nullptr),
      lowThreshold_(static_cast<int32_t>(count) - (static_cast<int32_t>(count) * 4) / 5),
      name_(name),
      storage_(nullptr),
      capacity_(count),
      heapClass_(CHeapBlockCache::classOf(blockSize)),
      inUse_(nullptr),
      emptyReported_(false),
      readPos_(0),
      fresh_(0),
      lowestFreeCount_(count),
      lowState_(false),
      writePos_(0),
      written_(0),
      used_(0),
      book_() {
    TQX_CHECK(count < 0xFFFE);
    TQX_CHECK(blockSize > 0);
    // A ring slot is read only after a block came back into it (the blocks
    // never handed out are counted off); the flags start as zero. A block is
    // first written when it is first handed out. The whole pages of all three
    // are given back to the system, whatever the heap had written there
    // before: those of the blocks and slots never used stay untouched.
    static_assert(sizeof(std::atomic<uint16_t>) == sizeof(uint16_t) && std::atomic<uint16_t>::is_always_lock_free);
    const std::size_t ringBytes = (static_cast<std::size_t>(count) + 1) * sizeof(uint16_t);
    // A pool of few blocks keeps them on the line its returns write (zeroed
    // with the object): a return and a take then meet on one line, not two.
    const bool ownBook = ringBytes + count <= sizeof(book_);
    auto* book = ownBook ? book_ : static_cast<unsigned char*>(::operator new[](ringBytes + count));
    ring_ = reinterpret_cast<std::atomic<uint16_t>*>(book);
    inUse_ = book + ringBytes;
    storage_ = new unsigned char[static_cast<std::size_t>(count) * blockSize];
    if (ringBytes + count >= kDroppedBytes) {
        platform::dropPages(book, ringBytes);
        platform::zeroFill(inUse_, count);
    } else if (!ownBook) {
        std::memset(inUse_, 0, count);
    }
    if (static_cast<std::size_t>(count) * blockSize >= kDroppedBytes)
        platform::dropPages(storage_, static_cast<std::size_t>(count) * blockSize);
    PoolRegistry::add(this);
}

CUntypedMemPool::~CUntypedMemPool() {
    PoolRegistry::remove(this);
    const uint32_t used = getUsedCount();
    if (used != 0) {
        // Blocks still held (e.g. by statics destroyed later) keep valid memory.
        std::fprintf(stderr, "CUntypedMemPool %s: %u block(s) still in use at destruction\n", name_ ? name_ : "",
                     static_cast<unsigned>(used));
        PoolRegistry::keep(storage_);
        if (!hasOwnBook()) PoolRegistry::keep(ring_);
        return;
    }
    delete[] storage_;
    if (!hasOwnBook()) ::operator delete[](ring_);
}

void* CUntypedMemPool::allocate() {
    // Once the pool has run empty, a request that finds every block taken goes
    // to the heap without taking a ring lock.
    if (emptyReported_.load(std::memory_order_relaxed) && used_.load(std::memory_order_relaxed) >= capacity_) {
        return CHeapBlockCache::allocate(heapClass_, blockSize_);
    }
    // First in, first out: the blocks never handed out, in index order (the slots the ring starts
    // with), then those that came back, in the order they came back.
    uint16_t index = kNoIndex;
    if (fresh_.load(std::memory_order_relaxed) < capacity_) {
        const int32_t next = OSSI::interlockedIncrement(fresh_) - 1;
        if (next < capacity_) index = static_cast<uint16_t>(next);
    }
    if (index == kNoIndex) index = OSSI::getRingIndex(ring_, readPos_, writePos_, ringSize());
    if (index == kNoIndex) {
        if (!emptyReported_.exchange(true, std::memory_order_acq_rel)) notifyPoolEmpty(name_);
        return CHeapBlockCache::allocate(heapClass_, blockSize_);
    }
    TQX_CHECK(index < capacity_);
    // A block that came back was last written on the returning thread's core:
    // its lines are asked for before the counts are written.
    unsigned char* block = storage_ + static_cast<std::size_t>(index) * blockSize_;
    platform::prefetchForWrite(block, blockSize_);
    // The index is this thread's alone: a plain store marks the block (a block
    // returned twice is caught where it comes back).
    std::atomic_ref<uint8_t>(inUse_[index]).store(1, std::memory_order_relaxed);

    const int32_t freeCount =
        static_cast<int32_t>(capacity_) - static_cast<int32_t>(used_.fetch_add(1, std::memory_order_acq_rel) + 1);
    int32_t lowest = lowestFreeCount_.load(std::memory_order_relaxed);
    while (freeCount < lowest && !lowestFreeCount_.compare_exchange_weak(lowest, freeCount)) {
    }
    const bool low = freeCount <= lowThreshold_;
    if (lowState_.load(std::memory_order_relaxed) != low && lowState_.exchange(low, std::memory_order_acq_rel) != low) {
        if (PoolLowCallback callback = gPoolLow.load(std::memory_order_acquire)) callback(name_, freeCount);
    }
    return block;
}

void CUntypedMemPool::free(void* address) {
    const uint16_t index = getIndex(address);
    if (index == kNoIndex) {
        CHeapBlockCache::free(heapClass_, address, blockSize_);
        return;
    }
    // Only block starts come back; an address inside a block is a broken caller.
    const std::size_t offset = static_cast<std::size_t>(static_cast<unsigned char*>(address) - storage_);
    TQX_CHECK(offset % blockSize_ == 0);
    releaseIndex(index);
}

void* CUntypedMemPool::getBlock(uint16_t index) const {
    if (index == kNoIndex) return nullptr;
    TQX_CHECK(index < capacity_);
    return storage_ + static_cast<std::size_t>(index) * blockSize_;
}

uint16_t CUntypedMemPool::getIndex(const void* address) const {
    const auto* p = static_cast<const unsigned char*>(address);
    if (p == nullptr || p < storage_ || p >= storage_ + static_cast<std::size_t>(capacity_) * blockSize_) {
        return kNoIndex;
    }
    const std::size_t index = static_cast<std::size_t>(p - storage_) / blockSize_;
    TQX_CHECK(index < capacity_);
    return static_cast<uint16_t>(index);
}

void CUntypedMemPool::releaseIndex(uint16_t index) {
    if (index == kNoIndex) return;
    TQX_CHECK(index < capacity_);
    // A block returned twice would be handed out twice.
    TQX_CHECK(std::atomic_ref<uint8_t>(inUse_[index]).exchange(0, std::memory_order_acq_rel) == 1);
    used_.fetch_sub(1, std::memory_order_acq_rel);
    const bool ok = OSSI::putRingIndex(ring_, writePos_, readPos_, index, ringSize());
    TQX_CHECK(ok);
    uint16_t written = written_.load(std::memory_order_relaxed);
    while (written < ringSize() &&
           !written_.compare_exchange_weak(written, static_cast<uint16_t>(written + 1), std::memory_order_release,
                                           std::memory_order_relaxed)) {
    }
}

uint32_t CUntypedMemPool::getFreeCount() const { return capacity_ - getUsedCount(); }

uint32_t CUntypedMemPool::getUsedCount() const { return used_.load(std::memory_order_acquire); }

void CUntypedMemPool::getStatistics(CPoolStatistics& statistics) const {
    statistics.capacity = capacity_;
    statistics.freeCount = static_cast<int32_t>(getFreeCount());
    statistics.lowestFreeCount = lowestFreeCount_.load(std::memory_order_relaxed);
}

void CUntypedMemPool::getUsedIndices(std::vector<uint16_t>& indices) const {
    const uint16_t size = ringSize();
    const uint16_t write = writePos_.load(std::memory_order_acquire);
    // Until every block has been handed out once, the read position is the slot of the next one.
    const int32_t fresh = std::min<int32_t>(fresh_.load(std::memory_order_acquire), capacity_);
    const uint16_t read =
        fresh < capacity_ ? static_cast<uint16_t>(fresh + 1) : readPos_.load(std::memory_order_acquire);
    // Before the ring has been written all round, the slots after the write position were never
    // written: slot i + 1 still holds block i.
    const bool writtenRound = written_.load(std::memory_order_acquire) >= size;
    for (uint16_t slot = static_cast<uint16_t>((write + 1) % size); slot != read;
         slot = static_cast<uint16_t>((slot + 1) % size)) {
        indices.push_back(!writtenRound && slot > write ? static_cast<uint16_t>(slot - 1)
                                                        : ring_[slot].load(std::memory_order_relaxed));
    }
}

void CUntypedMemPool::setPoolLowCallback(PoolLowCallback callback) {
    gPoolLow.store(callback, std::memory_order_release);
}

void CUntypedMemPool::setPoolEmptyCallback(PoolEmptyCallback callback) {
    gPoolEmpty.store(callback ? callback : &defaultPoolEmpty, std::memory_order_release);
}

void CUntypedMemPool::notifyPoolEmpty(const char* text) {
    if (PoolEmptyCallback callback = gPoolEmpty.load(std::memory_order_acquire)) {
        callback(text, 0);
    } else {
        CBadAlloc::report(text);
    }
}

}  // namespace MMU
