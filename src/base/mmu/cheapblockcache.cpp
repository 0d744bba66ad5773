#include "mmu/cheapblockcache.h"

#include <atomic>
#include <mutex>
#include <new>

#include "platform/prefetch.h"
#include "platform/spinmutex.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define TQX_POISON(address, size) ASAN_POISON_MEMORY_REGION(address, size)
#define TQX_UNPOISON(address, size) ASAN_UNPOISON_MEMORY_REGION(address, size)
#else
#define TQX_POISON(address, size) ((void)(address), (void)(size))
#define TQX_UNPOISON(address, size) ((void)(address), (void)(size))
#endif

namespace MMU {

namespace {

constexpr uint16_t kMaxClasses = 128;
constexpr std::size_t kMaxSize = 4096;
constexpr std::size_t kLine = 64;

// A kept block holds the next one's address in its first bytes and, where it
// has room, the address of the block kAhead further down its list; the rest of
// it is poisoned under AddressSanitizer. The blocks of a list were mostly last
// written on another core: the thread taking one asks for the lines of the one
// kAhead further on, so that they arrive while the blocks between are used
// rather than when that block is written. The far address is only such a hint
// and may be stale (its block taken meanwhile); it is never read through.
// A typed message to another thread (bench_messages, BM_TypedMessageToAnotherThread) went at
// 6.3-7.4 M/s without the far addresses and 7.9-8.9 M/s with them, measured in one session;
// without them, the early batch and the prefetches of allocate and takeBatch, at 4.3-5.0 M/s
// against 7.1-7.2.
constexpr uint32_t kAhead = 4;

inline void*& next(void* block) { return static_cast<void**>(block)[0]; }
inline void*& far(void* block) { return static_cast<void**>(block)[1]; }
inline bool hasFar(std::size_t size) { return size >= 2 * sizeof(void*); }

void keep(void* block, void* following, std::size_t size) {
    next(block) = following;
    std::size_t links = sizeof(void*);
    if (hasFar(size)) {
        // The blocks just freed by this thread are in its cache: the walk is cheap.
        void* ahead = following;
        for (uint32_t i = 1; i < kAhead && ahead != nullptr; ++i) ahead = next(ahead);
        far(block) = ahead;
        links = 2 * sizeof(void*);
    }
    TQX_POISON(static_cast<unsigned char*>(block) + links, size - links);
}

void* handOut(void* block, std::size_t size) {
    TQX_UNPOISON(block, size);
    return block;
}

// A new block of a class starts a cache line of its own: blocks handed out one
// after the other often lie side by side, and a thread writing the next one
// would otherwise take the line it shares with the one another thread still reads.
void* fresh(std::size_t size) {
    return size >= kLine ? ::operator new (size, std::align_val_t{kLine}) : ::operator new(size);
}

void dispose(void* block, std::size_t size) {
    if (size >= kLine) {
        ::operator delete (block, std::align_val_t{kLine});
    } else {
        ::operator delete(block);
    }
}

void releaseChain(void* head, std::size_t size) {
    while (head != nullptr) {
        void* following = next(head);
        dispose(handOut(head, size), size);
        head = following;
    }
}

struct Batch {
    void* head;
    uint32_t count;
};

struct Depot {
    explicit Depot(std::size_t blockSize) : size(blockSize) {}
    const std::size_t size;
    platform::SpinMutex lock;          // taken by the allocating and the freeing thread alike
    std::atomic<uint32_t> batches{0};  // written under the lock, read before taking it
    Batch items[CHeapBlockCache::kDepotBatches]{};
};

// Never destroyed: blocks come back while the process ends.
constinit std::atomic<Depot*> gDepots[kMaxClasses]{};
constinit std::atomic<uint16_t> gClassCount{0};

Depot& depotOf(uint16_t sizeClass) { return *gDepots[sizeClass].load(std::memory_order_acquire); }

// Puts a chain into the depot; a full depot gives it back to the heap.
void store(Depot& depot, void* head, uint32_t count) {
    {
        std::lock_guard<platform::SpinMutex> guard(depot.lock);
        const uint32_t batches = depot.batches.load(std::memory_order_relaxed);
        if (batches < CHeapBlockCache::kDepotBatches) {
            depot.items[batches] = Batch{head, count};
            depot.batches.store(batches + 1, std::memory_order_relaxed);
            return;
        }
    }
    releaseChain(head, depot.size);
}

struct List {
    void* head;
    uint32_t count;
};

// The calling thread's lists. Trivial, so that it stays usable after the
// thread's flusher ran; from then on the thread keeps nothing.
struct Local {
    List lists[kMaxClasses];
    enum : uint8_t { kUnused, kRegistered, kGone } state;
};
constinit thread_local Local tLocal{};

struct Flusher {
    ~Flusher() {
        tLocal.state = Local::kGone;
        for (uint16_t c = 0; c < kMaxClasses; ++c) {
            List& list = tLocal.lists[c];
            if (list.head == nullptr) continue;
            store(depotOf(c), list.head, list.count);
            list = List{nullptr, 0};
        }
    }
};
thread_local Flusher tFlusher;

// False once the thread's lists have been flushed at its end.
bool usable() {
    if (tLocal.state == Local::kRegistered) return true;
    if (tLocal.state == Local::kGone) return false;
    (void)&tFlusher;  // its destructor flushes the lists when the thread ends
    tLocal.state = Local::kRegistered;
    return true;
}

}  // namespace

uint16_t CHeapBlockCache::classOf(std::size_t size) {
    if (size < sizeof(void*) || size > kMaxSize) return kNoClass;
    static std::mutex lock;
    std::lock_guard<std::mutex> guard(lock);
    const uint16_t count = gClassCount.load(std::memory_order_relaxed);
    for (uint16_t c = 0; c < count; ++c) {
        if (depotOf(c).size == size) return c;
    }
    if (count == kMaxClasses) return kNoClass;
    gDepots[count].store(new Depot(size), std::memory_order_release);
    gClassCount.store(static_cast<uint16_t>(count + 1), std::memory_order_release);
    return count;
}

namespace {

// Appends the depot's newest batch to the list; false when the depot has none.
bool takeBatch(List& list, Depot& depot) {
    if (depot.batches.load(std::memory_order_relaxed) == 0 || !usable()) return false;
    Batch batch;
    {
        std::lock_guard<platform::SpinMutex> guard(depot.lock);
        const uint32_t batches = depot.batches.load(std::memory_order_relaxed);
        if (batches == 0) return false;
        batch = depot.items[batches - 1];
        depot.batches.store(batches - 1, std::memory_order_relaxed);
    }
    // The batch was last written on the freeing thread's core: its first
    // block is asked for at once (the far addresses cover the ones after it).
    platform::prefetchForWrite(batch.head, depot.size);
    if (list.head == nullptr) {
        list = List{batch.head, batch.count};
        return true;
    }
    // The few blocks left were asked for with earlier blocks.
    void* last = list.head;
    while (next(last) != nullptr) last = next(last);
    next(last) = batch.head;
    list.count += batch.count;
    return true;
}

}  // namespace

void* CHeapBlockCache::allocate(uint16_t sizeClass, std::size_t size) {
    if (sizeClass == kNoClass) return ::operator new(size);
    List& list = tLocal.lists[sizeClass];
    if (list.head == nullptr && !takeBatch(list, depotOf(sizeClass))) return fresh(size);
    void* block = list.head;
    list.head = next(block);
    --list.count;
    // The next block's lines were asked for with an earlier block's, except at
    // a list's start; asking again for lines at hand costs little.
    if (list.head != nullptr) platform::prefetchForWrite(list.head, size);
    if (hasFar(size) && far(block) != nullptr) platform::prefetchForWrite(far(block), size);
    // A list running short asks for the depot's lines, and then takes a batch
    // while it still has blocks to hand out: the lines written on other cores
    // arrive meanwhile.
    if (list.count == 2 * kAhead) {
        platform::prefetchForWrite(&depotOf(sizeClass), 2 * kLine);
    } else if (list.count == kAhead) {
        takeBatch(list, depotOf(sizeClass));
    }
    return handOut(block, size);
}

void CHeapBlockCache::free(uint16_t sizeClass, void* block, std::size_t size) {
    if (block == nullptr) return;
    if (sizeClass == kNoClass) {
        ::operator delete(block);
        return;
    }
    if (!usable()) {
        dispose(block, size);
        return;
    }
    List& list = tLocal.lists[sizeClass];
    keep(block, list.head, size);
    list.head = block;
    if (++list.count < 2 * kBatch) return;
    // The newest blocks stay here; the oldest batch goes to the depot.
    void* last = list.head;
    for (uint32_t i = 1; i < list.count - kBatch; ++i) last = next(last);
    void* batch = next(last);
    next(last) = nullptr;
    list.count -= kBatch;
    store(depotOf(sizeClass), batch, kBatch);
}

uint32_t CHeapBlockCache::getLocalCount(uint16_t sizeClass) {
    return sizeClass == kNoClass ? 0 : tLocal.lists[sizeClass].count;
}

uint32_t CHeapBlockCache::getDepotCount(uint16_t sizeClass) {
    if (sizeClass == kNoClass) return 0;
    Depot& depot = depotOf(sizeClass);
    std::lock_guard<platform::SpinMutex> guard(depot.lock);
    uint32_t count = 0;
    for (uint32_t i = 0; i < depot.batches.load(std::memory_order_relaxed); ++i) count += depot.items[i].count;
    return count;
}

}  // namespace MMU
