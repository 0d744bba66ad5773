#include "mmu/ccontainerpoolcollection.h"

#include "mmu/cuntypedmempool.h"
#include "fatal/assertionfailed.h"

namespace MMU {

namespace {

// Requests are sorted by the node sizes 12, 20 and 28; the blocks are rounded
// up to 8-byte multiples so that every node is aligned for pointers.
constexpr std::size_t kListNodeSize = 12;
constexpr std::size_t kSetNodeSize = 20;
constexpr std::size_t kMapNodeSize = 28;
constexpr uint32_t blockOf(std::size_t size) { return static_cast<uint32_t>((size + 7) / 8 * 8); }

CUntypedMemPool* gListNodePool = nullptr;
CUntypedMemPool* gSetNodePool = nullptr;
CUntypedMemPool* gMapNodePool = nullptr;

}  // namespace

void CContainerPoolCollection::create() {
    TQX_CHECK(gListNodePool == nullptr);
    gListNodePool = new CUntypedMemPool(1000, blockOf(kListNodeSize), "listNodePool");
    gSetNodePool = new CUntypedMemPool(1000, blockOf(kSetNodeSize), "setNodePool");
    gMapNodePool = new CUntypedMemPool(1000, blockOf(kMapNodeSize), "mapNodePool");
}

void CContainerPoolCollection::destroy() {
    delete gListNodePool;
    delete gSetNodePool;
    delete gMapNodePool;
    gListNodePool = gSetNodePool = gMapNodePool = nullptr;
}

void* CContainerPoolCollection::allocate(std::size_t size) {
    TQX_CHECK(gListNodePool != nullptr);
    if (size <= kListNodeSize) return gListNodePool->allocate();
    if (size <= kSetNodeSize) return gSetNodePool->allocate();
    if (size <= kMapNodeSize) return gMapNodePool->allocate();
    CUntypedMemPool::notifyPoolEmpty("CContainerPoolCollection::allocate - invalid size requested");
    return nullptr;
}

void CContainerPoolCollection::free(void* address, std::size_t size) {
    TQX_CHECK(gListNodePool != nullptr);
    if (size <= kListNodeSize) {
        gListNodePool->free(address);
    } else if (size > kSetNodeSize) {
        gMapNodePool->free(address);
    } else {
        gSetNodePool->free(address);
    }
}

void CContainerPoolCollection::getStatistics(CPoolStatistics& list, CPoolStatistics& set, CPoolStatistics& map) {
    TQX_CHECK(gListNodePool != nullptr);
    gListNodePool->getStatistics(list);
    gSetNodePool->getStatistics(set);
    gMapNodePool->getStatistics(map);
}

}  // namespace MMU
