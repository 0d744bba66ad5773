#include "mmu/cuntypedmempool.h"

#include <cstdio>

#include "mmu/cbadalloc.h"
#include "mmu/cheapblockcache.h"
#include "mmu/poolregistry.h"
#include "ossi/iosservicemgr.h"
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
      readPos_(count == 0 ? 0 : 1),  // one ring slot: both positions start at 0
      lowestFreeCount_(count),
      lowState_(false),
      writePos_(0),
      used_(0),
      pad_() {
    TQX_CHECK(count < 0xFFFE);
    TQX_CHECK(blockSize > 0);
    ring_ = new std::atomic<uint16_t>[static_cast<std::size_t>(count) + 1];
    storage_ = new unsigned char[static_cast<std::size_t>(count) * blockSize];
    inUse_ = new std::atomic<uint8_t>[count];
    ring_[0].store(kNoIndex, std::memory_order_relaxed);
    for (uint16_t i = 0; i < count; ++i) {
        ring_[i + 1].store(i, std::memory_order_relaxed);
        inUse_[i].store(0, std::memory_order_relaxed);
    }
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
        PoolRegistry::keep(inUse_);
    } else {
        delete[] storage_;
        delete[] inUse_;
    }
    delete[] ring_;
}

void* CUntypedMemPool::allocate() {
    // Once the pool has run empty, a request that finds every block taken goes
    // to the heap without the ring's lock.
    if (emptyReported_.load(std::memory_order_relaxed) && used_.load(std::memory_order_relaxed) >= capacity_) {
        return CHeapBlockCache::allocate(heapClass_, blockSize_);
    }
    const uint16_t index = OSSI::getRingIndex(ring_, readPos_, writePos_, ringSize());
    if (index == kNoIndex) {
        if (!emptyReported_.exchange(true, std::memory_order_acq_rel)) notifyPoolEmpty(name_);
        return CHeapBlockCache::allocate(heapClass_, blockSize_);
    }
    TQX_CHECK(index < capacity_);
    // The ring gave the index to this thread alone: a plain store marks the
    // block (a block returned twice is caught where it comes back).
    inUse_[index].store(1, std::memory_order_relaxed);

    const int32_t freeCount =
        static_cast<int32_t>(capacity_) - static_cast<int32_t>(used_.fetch_add(1, std::memory_order_acq_rel) + 1);
    int32_t lowest = lowestFreeCount_.load(std::memory_order_relaxed);
    while (freeCount < lowest && !lowestFreeCount_.compare_exchange_weak(lowest, freeCount)) {
    }
    const bool low = freeCount <= lowThreshold_;
    if (lowState_.load(std::memory_order_relaxed) != low && lowState_.exchange(low, std::memory_order_acq_rel) != low) {
        if (PoolLowCallback callback = gPoolLow.load(std::memory_order_acquire)) callback(name_, freeCount);
    }
    return storage_ + static_cast<std::size_t>(index) * blockSize_;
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
    TQX_CHECK(inUse_[index].exchange(0, std::memory_order_acq_rel) == 1);
    used_.fetch_sub(1, std::memory_order_acq_rel);
    const bool ok = OSSI::putRingIndex(ring_, writePos_, readPos_, index, ringSize());
    TQX_CHECK(ok);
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
    const uint16_t read = readPos_.load(std::memory_order_relaxed);
    uint16_t slot = writePos_.load(std::memory_order_relaxed);
    if (++slot == size) slot = 0;
    while (slot != read) {
        indices.push_back(ring_[slot].load(std::memory_order_relaxed));
        if (++slot == size) slot = 0;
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
