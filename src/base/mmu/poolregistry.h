#pragma once
// The process-wide list of block pools, for checks that every pool got all its
// blocks back.
#include <cstdint>
#include <string>
#include <vector>

namespace MMU {

class CUntypedMemPool;
class CPagedPool;
struct CPagedPoolKeep;

// The names of the block pools that exist, in the order they were built.
std::vector<std::string> listPoolNames();

struct CPoolEntry {
    std::string name;
    uint16_t blocks = 0;
};
// The block pools that exist with their block counts, in the order they were built.
std::vector<CPoolEntry> listPools();

// One line per pool with blocks still in use, e.g. "evFoo: 2 of 8 blocks in use".
// Empty when every pool has all its blocks back.
std::vector<std::string> listPoolsWithBlocksInUse();

namespace PoolRegistry {
// Pools enter the list when built and leave it when destroyed.
void add(CUntypedMemPool* pool);
void remove(CUntypedMemPool* pool);
void add(CPagedPool* pool);
void remove(CPagedPool* pool);
// Keeps memory that a pool gave up while blocks were still in use: it stays
// valid for whoever still holds such a block, and stays reachable.
void keep(void* memory);
// A thread's keep leaves the paged pool, when the pool with that serial still
// exists (otherwise its blocks went with the pool's pages).
void detachKeep(CPagedPool* pool, uint64_t serial, CPagedPoolKeep* keep);
}  // namespace PoolRegistry

}  // namespace MMU
