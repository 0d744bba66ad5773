/*
 * Keeps a process-wide record of living pools behind one mutex. Pools enter and leave through add
 * and remove, the list functions walk the record to build strings or entries for their callers,
 * and memory given to keep stays in it for good. The list functions follow pool pointers only with
 * the mutex held: a CUntypedMemPool's destructor begins with remove, so it waits there until the
 * walk is over.
 */
#include "mmu/poolregistry.h"

#include <algorithm>
#include <mutex>
#include <new>

#include "mmu/cpagedpool.h"
#include "mmu/cuntypedmempool.h"

namespace MMU {

namespace {

struct Registry {
    std::mutex mutex;
    std::vector<CUntypedMemPool*> pools;  // in order of construction
    std::vector<CPagedPool*> pagedPools;
    std::vector<void*> kept;
};

// Built on first use, never destroyed: pools built and destroyed as statics
// in any order can always reach it.
Registry& registry() {
    alignas(Registry) static unsigned char storage[sizeof(Registry)];
    static Registry* r = new (storage) Registry;
    return *r;
}

// Takes out the first match and keeps the order of the rest, which the lists report; an item not
// found is ignored.
template <typename T>
void erase(std::vector<T*>& v, T* item) {
    auto it = std::find(v.begin(), v.end(), item);
    if (it != v.end()) v.erase(it);
}

}  // namespace

namespace PoolRegistry {

// Called as the last step of a CUntypedMemPool's construction, so a listing on another thread
// meets it only with its members set up.
void add(CUntypedMemPool* pool) {
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.mutex);
    r.pools.push_back(pool);
}

void remove(CUntypedMemPool* pool) {
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.mutex);
    erase(r.pools, pool);
}

void add(CPagedPool* pool) {
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.mutex);
    r.pagedPools.push_back(pool);
}

void remove(CPagedPool* pool) {
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.mutex);
    erase(r.pagedPools, pool);
}

void keep(void* memory) {
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.mutex);
    r.kept.push_back(memory);
}

// The pointer is looked up before it is followed, as the pool may be gone. A later pool can sit at
// the same address, so the serial has to match too; otherwise nothing is detached.
void detachKeep(CPagedPool* pool, uint64_t serial, CPagedPoolKeep* keep) {
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.mutex);
    // The registry's lock keeps the pool from being destroyed meanwhile.
    if (std::find(r.pagedPools.begin(), r.pagedPools.end(), pool) == r.pagedPools.end()) return;
    if (pool->getSerial() == serial) pool->detachKeep(keep);
}

}  // namespace PoolRegistry

std::vector<std::string> listPoolNames() {
    Registry& r = registry();
    std::vector<std::string> names;
    std::lock_guard<std::mutex> guard(r.mutex);
    // A null name is listed as an empty one, since a std::string must not be built from null.
    for (CUntypedMemPool* pool : r.pools) names.emplace_back(pool->getName() ? pool->getName() : "");
    return names;
}

std::vector<CPoolEntry> listPools() {
    Registry& r = registry();
    std::vector<CPoolEntry> pools;
    std::lock_guard<std::mutex> guard(r.mutex);
    for (CUntypedMemPool* pool : r.pools)
        pools.push_back({pool->getName() ? pool->getName() : "", pool->getCapacity()});
    return pools;
}

std::vector<std::string> listPoolsWithBlocksInUse() {
    Registry& r = registry();
    std::vector<std::string> lines;
    std::lock_guard<std::mutex> guard(r.mutex);
    for (CUntypedMemPool* pool : r.pools) {
        // Heap blocks handed out by an empty CUntypedMemPool are not counted: with 8 pool blocks
        // and 3 heap blocks out, a pool of 8 reports 8 of 8.
        const uint32_t used = pool->getUsedCount();
        if (used == 0) continue;
        lines.push_back(std::string(pool->getName() ? pool->getName() : "") + ": " + std::to_string(used) + " of " +
                        std::to_string(pool->getCapacity()) + " blocks in use");
    }
    for (CPagedPool* pool : r.pagedPools) {
        const uint32_t used = pool->getUsedCount();
        if (used == 0) continue;
        lines.push_back("CPagedPool(" + std::to_string(pool->getBlockSize()) + " bytes): " + std::to_string(used) +
                        " blocks in use");
    }
    return lines;
}

}  // namespace MMU
