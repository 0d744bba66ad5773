// bench-deps: pari osswin32
// Parameter id sets and the catalogue: set algebra over sets of the size a
// pattern element collects, a walk over a set, and lookups by name and by id.
#include <benchmark/benchmark.h>

#include <vector>

#include "pari/cparamidkeyset.h"
#include "pari/cparaminfo.h"

using PARI::CParamIdKeySet;
using PARI::CParamInfo;

namespace {

// Collects start, start + step and so on up to 684 at most. every(1, 3) ends at 682 and holds 228
// ids. The step must be positive, or the loop doesn't advance towards its end.
CParamIdKeySet every(int32_t start, int32_t step) {
    CParamIdKeySet set;
    for (int32_t id = start; id < 685; id += step) set.insert(id);
    return set;
}

void BM_IdSetAlgebra(benchmark::State& state) {
    const CParamIdKeySet a = every(1, 3);
    const CParamIdKeySet b = every(2, 5);
    for (auto _ : state) {
        CParamIdKeySet u = a | b;
        CParamIdKeySet i = a & b;
        CParamIdKeySet d = a - b;
        // Taking the common ids out of the union leaves those found in just one of the two sets.
        // It changes u in place, so u has to be rebuilt in each iteration.
        u -= i;
        benchmark::DoNotOptimize(u);
        benchmark::DoNotOptimize(d);
    }
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_IdSetAlgebra);

void BM_IdSetWalk(benchmark::State& state) {
    const CParamIdKeySet set = every(1, static_cast<int32_t>(state.range(0)));
    std::vector<int32_t> ids;
    for (auto _ : state) {
        set.toVector(ids);
        benchmark::DoNotOptimize(ids.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(ids.size()));
}
// Steps of 1, 16 and 200 give sets of 684, 43 and 4 ids, from dense to sparse.
BENCHMARK(BM_IdSetWalk)->Arg(1)->Arg(16)->Arg(200);

void BM_CatalogLookupByName(benchmark::State& state) {
    std::vector<const char*> names;
    for (int16_t i = 0; i < CParamInfo::getCount(); ++i) names.push_back(CParamInfo::getNameOfIndex(i));
    size_t n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CParamInfo::getId(names[n]));
        // The stride avoids asking for neighbouring names in turn. As 97 is prime, every name is
        // reached unless the count is a multiple of 97.
        n = (n + 97) % names.size();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CatalogLookupByName);

void BM_CatalogLookupById(benchmark::State& state) {
    uint16_t id = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CParamInfo::getFlags(id));
        // Cycles through 1 to 684: 683 gives 684, and 684 gives 1 again, so id 0 is not looked up.
        id = static_cast<uint16_t>(id % 684 + 1);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CatalogLookupById);

}  // namespace

BENCHMARK_MAIN();
