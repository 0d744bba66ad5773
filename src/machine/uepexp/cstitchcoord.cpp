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
// Nodes created on one look at the free memory while it holds far more: the
// pages they take (at most one page per started group of blocks of a page,
// plus one) stay below what the look found, so every look skipped would have
// found room too. Close to the end every node looks again.
constexpr uint32_t kNodesPerLook = 512;
constexpr uint32_t kPageBytes = 4096;
constexpr uint32_t kLookMargin =
    kNodesPerLook + (kNodesPerLook / (kPageBytes / sizeof(CStitchCoord)) + 2) * kPageBytes / kNodeBytes;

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

}  // namespace

uint32_t CStitchCoord::getFreeCapacity() {
    if (isLowMemory()) return 0;
    return freeFromMemory();
}

CStitchCoord* CStitchCoord::create() {
    uint32_t unlooked = 0;
    return create(unlooked);
}

CStitchCoord* CStitchCoord::create(uint32_t& unlooked) {
    // A plain count shared by the threads (no locked add): a count lost to a
    // race only delays the next look at the low-memory flag.
    const uint32_t allocations = gAllocationCount.load(std::memory_order_relaxed) + 1;
    gAllocationCount.store(allocations, std::memory_order_relaxed);
    if (!gLatched.load(std::memory_order_relaxed) && allocations > kCheckInterval) {
        gAllocationCount.store(0, std::memory_order_relaxed);
        if (isLowMemory() && !gLatched.exchange(true)) {
            trace(TCSI::TL_ERROR, "Allocate UEPExp::CStitchCoord failed! Not enough Memory!");
        }
    }
    if (gLatched.load(std::memory_order_relaxed)) return nullptr;
    // The storage is used up: reading ends as for a failed allocation.
    if (unlooked != 0) {
        --unlooked;
    } else {
        const uint32_t free = freeFromMemory();
        if (free == 0) return nullptr;
        if (free > kLookMargin) unlooked = kNodesPerLook - 1;
    }
    return new (nodePool().allocate()) CStitchCoord();
}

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
    while (first != nullptr) {
        CStitchCoord* next = first->next;
        destroy(first);
        first = next;
    }
}

}  // namespace UEPExp
