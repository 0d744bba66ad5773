// bench-deps: osswin32 tcsi mmu
// Block pools against the accounted global operators.
#include <benchmark/benchmark.h>

#include <vector>

#include "mmu/cpagedpool.h"
#include "mmu/cuntypedmempool.h"
#include "osswin32/cosservicemgr.h"

namespace {

// All benchmarks here use this 48-byte size, so the pools and the global operators handle blocks
// of the same size.
struct Event {
    char bytes[48];
};

// The function-local static is built by the first caller, even when several benchmark threads
// arrive together, and later calls do nothing.
void installServices() { static OSSWin32::COSServiceMGR service; }

void BM_UntypedPoolAllocateFree(benchmark::State& state) {
    installServices();
    // Each benchmark thread runs this function itself, so every thread works on its own pool here.
    MMU::CUntypedMemPool pool(1024, sizeof(Event), "evBench");
    for (auto _ : state) {
        void* p = pool.allocate();
        benchmark::DoNotOptimize(p);
        pool.free(p);
    }
}
BENCHMARK(BM_UntypedPoolAllocateFree)->ThreadRange(1, 4);

void BM_PagedPoolAllocateFree(benchmark::State& state) {
    // The static makes this one pool that all threads of a run share, and it stays alive across
    // runs.
    static MMU::CPagedPool pool(sizeof(Event));
    for (auto _ : state) {
        void* p = pool.allocate();
        benchmark::DoNotOptimize(p);
        pool.free(p);
    }
}
BENCHMARK(BM_PagedPoolAllocateFree)->ThreadRange(1, 4);

void BM_NewDelete(benchmark::State& state) {
    for (auto _ : state) {
        Event* e = new Event;
        // Without this the compiler may drop the new and delete pair altogether.
        benchmark::DoNotOptimize(e);
        delete e;
    }
}
BENCHMARK(BM_NewDelete)->ThreadRange(1, 4);

// A burst of n blocks taken, then all returned.
void BM_UntypedPoolBurst(benchmark::State& state) {
    installServices();
    const int n = static_cast<int>(state.range(0));
    // The count is narrowed to 16 bits, so an argument must not exceed 65535; 64 and 1000 fit.
    MMU::CUntypedMemPool pool(static_cast<uint16_t>(n), sizeof(Event), "evBurst");
    std::vector<void*> blocks(n);
    for (auto _ : state) {
        // All n blocks are out at once before the first goes back, and they return in the order
        // they were taken.
        for (int i = 0; i < n; ++i) blocks[i] = pool.allocate();
        for (int i = 0; i < n; ++i) pool.free(blocks[i]);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_UntypedPoolBurst)->Arg(64)->Arg(1000);

void BM_PagedPoolBurst(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    MMU::CPagedPool pool(sizeof(Event));
    std::vector<void*> blocks(n);
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) blocks[i] = pool.allocate();
        for (int i = 0; i < n; ++i) pool.free(blocks[i]);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_PagedPoolBurst)->Arg(64)->Arg(1000);

void BM_NewDeleteBurst(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<Event*> blocks(n);
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) blocks[i] = new Event;
        for (int i = 0; i < n; ++i) delete blocks[i];
    }
    // One item is one new with its delete, so bursts of 64 and 1000 compare per block.
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_NewDeleteBurst)->Arg(64)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
