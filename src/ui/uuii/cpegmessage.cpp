#include "uuii/cpegmessage.h"

#include "fatal/assertionfailed.h"
#include "mmu/cuntypedmempool.h"

namespace UUII {

namespace {
MMU::CUntypedMemPool& pool() {
    // Never destroyed: a node may come back while the process ends.
    static MMU::CUntypedMemPool* const blocks =
        new MMU::CUntypedMemPool(CPegMessage::kPoolBlocks, sizeof(CPegMessage), "CPegMessage");
    return *blocks;
}

// Built during static set-up.
[[maybe_unused]] const bool kPoolBuilt = (pool(), true);
}  // namespace

void* CPegMessage::operator new(std::size_t size) {
    TQX_CHECK(size == sizeof(CPegMessage));
    return pool().allocate();
}

void CPegMessage::operator delete(void* block, std::size_t) { pool().free(block); }

std::size_t CPegMessage::getFreeCount() { return pool().getFreeCount(); }

void CPegMessage::linkBefore(CPegMessage& successor) {
    prevLink = successor.prevLink;
    next = &successor;
    *prevLink = this;
    successor.prevLink = &next;
}

void CPegMessage::unlink() {
    if (prevLink == nullptr) return;
    *prevLink = next;
    if (next != nullptr) next->prevLink = prevLink;
    next = nullptr;
    prevLink = nullptr;
}

}  // namespace UUII
