// bench-deps: uickelto2
// The embroidery screen's build from its rows: createWidgets of the cards present and the
// release of the tree, in milliseconds, against making as many plain heap objects linked into a
// tree with child vectors in the same run ("x_plain"). The rows compile with the looks' tables
// (bench_uickelto2_looks prints that time).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "peg/pegthing.h"
#include "uickelto2/cuiwinembroidery.h"
#include "uickelto2/uikelto2ebytables.h"
#include "uiceby/cuicebyapp.h"

namespace {

// The embroidery base without its components.
class OwnerApp : public UICEby::CUICEbyApp {
public:
    OwnerApp() : CUICEbyApp(nullptr, "OwnerApp") {}
    const char* getName() override { return "OwnerApp"; }
};

struct PlainNode {
    int32_t x, y, width, height;
    int32_t look;
    std::vector<std::unique_ptr<PlainNode>> children;
};

double plainMs = 0;  // measured first

void BM_PlainTree(benchmark::State& state) {
    double totalMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::vector<PlainNode*> made(UICKelto2::kEbyNodeCount, nullptr);
        auto root = std::make_unique<PlainNode>();
        made[0] = root.get();
        for (uint16_t i = 1; i < UICKelto2::kEbyNodeCount; ++i) {
            const UICKelto2::EbyNode& n = UICKelto2::kEbyNodes[i];
            auto node = std::make_unique<PlainNode>();
            *node = {n.x, n.y, n.width, n.height, n.look, {}};
            made[i] = node.get();
            made[static_cast<size_t>(n.parent)]->children.push_back(std::move(node));
        }
        benchmark::DoNotOptimize(root.get());
        root.reset();
        totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    plainMs = totalMs / static_cast<double>(state.iterations());
    state.counters["ms"] = plainMs;
    state.counters["widgets"] = UICKelto2::kEbyNodeCount;
}
BENCHMARK(BM_PlainTree)->Iterations(500);

void BM_CreateWidgetsAndRelease(benchmark::State& state) {
    OwnerApp owner;
    UICKelto2::CUIWinEmbroidery window(&owner);
    peg::PegThing screen(peg::PegRectangle::sized(0, 0, 800, 480));
    double totalMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        window.createWidgets(&screen);
        window.releaseWidgets();
        totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    const double ms = totalMs / static_cast<double>(state.iterations());
    state.counters["ms"] = ms;
    if (plainMs > 0) state.counters["x_plain"] = ms / plainMs;
}
BENCHMARK(BM_CreateWidgetsAndRelease)->Iterations(500);

}  // namespace

BENCHMARK_MAIN();
