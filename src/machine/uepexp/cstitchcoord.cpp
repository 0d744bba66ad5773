#include "uepexp/cstitchcoord.h"

#include <atomic>
#include <new>

#include "exmi/iexmmgr.h"
#include "mmu/cpagedpool.h"
#include "ossi/iosservicemgr.h"
#include "uepexp/uepexptrace.h"

namespace UEPExp {

namespace {

constexpr uint32_t kNodeBytes = 30;  // what one node counts against the memory
constexpr uint32_t kCheckInterval = 1000;
constexpr uint32_t kPageBytes = 4096;

MMU::CPagedPool& nodePool() {
    static MMU::CPagedPool pool(sizeof(CStitchCoord));
    return pool;
}

std::atomic<uint32_t> gAllocationCount{0};
std::atomic<bool> gLatched{false};

bool isLowMemory() {
    EXMI::IExmMGR* exm = EXMI::IExmMGR::instance();
    return exm != nullptr && exm->isLowMemory();
}

uint32_t freeFromMemory() {
    uint32_t total = 0;
    uint32_t used = 0;
    OSSI::IOSServiceMGR::instance()->getMemoryStatus(total, used);
    const uint32_t reserve = total / 10;
    uint32_t free = used < total ? total - used : 0;
    free = free > reserve ? free - reserve : 0;
    return free / kNodeBytes;
}

[[gnu::noinline]] bool lookAtLowMemory() {
    gAllocationCount.store(0, std::memory_order_relaxed);
    if (isLowMemory() && !gLatched.exchange(true)) {
        trace(TCSI::TL_ERROR, "Allocate UEPExp::CStitchCoord failed! Not enough Memory!");
    }
    return !gLatched.load(std::memory_order_relaxed);
}

// Counts count allocations and looks at the low-memory flag once the count
// passes kCheckInterval; false once the failure is latched.
inline bool countAllocations(uint32_t count) {
    // A plain count shared by the threads (no locked add): a count lost to a
    // race only delays the next look at the low-memory flag.
    const uint32_t allocations = gAllocationCount.load(std::memory_order_relaxed) + count;
    gAllocationCount.store(allocations, std::memory_order_relaxed);
    if (gLatched.load(std::memory_order_relaxed)) return false;
    return allocations <= kCheckInterval || lookAtLowMemory();
}

}  // namespace

uint32_t CStitchCoord::getFreeCapacity() {
    if (isLowMemory()) return 0;
    return freeFromMemory();
}

CStitchCoord* CStitchCoord::create() {
    if (!countAllocations(1)) return nullptr;
    // The storage is used up: reading ends as for a failed allocation.
    if (freeFromMemory() == 0) return nullptr;
    return new (nodePool().allocate()) CStitchCoord();
}

// A look at the free memory that finds far more room than a run of kBlocks
// nodes takes out (their blocks fill at most one page per started group of a
// page's blocks, plus one) takes the blocks of the whole run at once: every
// look skipped would have found room too. They are counted as allocated at
// once, so the low-memory flag is read when the count passes its interval
// within them (a run of a design's reader, on its one thread). Close to the
// end every node looks again.
CStitchCoord* CStitchCoord::CRun::createLooking() {
    constexpr uint32_t kLookMargin =
        kBlocks + (kBlocks / (kPageBytes / sizeof(CStitchCoord)) + 2) * kPageBytes / kNodeBytes;
    if (budget_ == 0) {
        spent_ = true;
        return nullptr;
    }
    const uint32_t free = freeFromMemory();
    uint32_t count = free > kLookMargin ? kBlocks : 1;
    if (count > budget_) count = budget_;
    if (!countAllocations(count) || free == 0) return nullptr;
    budget_ -= count;
    next_ = 0;
    held_ = count;
    nodePool().allocate(blocks_, held_);
    return new (blocks_[next_++]) CStitchCoord();
}

bool CStitchCoord::CRun::reserve(uint32_t count) {
    if (count > budget_) giveBack();
    if (count > budget_) {
        spent_ = true;
        budget_ = 0;
        return false;
    }
    budget_ -= count;
    return true;
}

void CStitchCoord::CRun::giveBack() {
    if (next_ < held_) nodePool().free(blocks_ + next_, held_ - next_);
    budget_ += held_ - next_;
    next_ = held_ = 0;
}

CStitchCoord::CRun::~CRun() { giveBack(); }

CStitchCoord* CStitchCoord::clone(const CStitchCoord& other) {
    CStitchCoord* node = create();
    if (node != nullptr) {
        node->x = other.x;
        node->y = other.y;
        node->flags = other.flags;
        node->function = other.function;
    }
    return node;
}

void CStitchCoord::destroy(CStitchCoord* node) {
    if (node == nullptr) return;
    node->~CStitchCoord();
    nodePool().free(node);
}

void CStitchCoord::destroyChain(CStitchCoord* first) {
    // The blocks go back to the pool in chain order, many under one lock.
    constexpr uint32_t kAtOnce = 256;
    void* blocks[kAtOnce];
    while (first != nullptr) {
        uint32_t n = 0;
        for (; first != nullptr && n < kAtOnce; ++n) {
            CStitchCoord* next = first->next;
            first->~CStitchCoord();
            blocks[n] = first;
            first = next;
        }
        nodePool().free(blocks, n);
    }
}

}  // namespace UEPExp
