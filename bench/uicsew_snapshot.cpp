// bench-deps: uicsew uif peg msbi pari mmu ossi osswin32 framework tcsi msgi
// The stitch picture of a combination of 70 patterns (7,000 stitches) drawn into an 800 x 300
// view with the grid and the outline relief on the kit's 32-bit screen, one frame per iteration
// ("fps", from the drawing thread's CPU time), against a plain memcpy of the 800 x 480 frame
// buffer measured first in the same run ("x_memcpy"); and the mapping of those 7,000 stitches to
// the screen against a plain multiply-add of the same points ("x_plain").
// The combination is a parameter receiver, so it is built and drawn on a working thread.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "mmu/crcptr.h"
#include "msbi/csewcombinationstitches.h"
#include "msbi/csewpatternstitches.h"
#include "msbi/csewsegmentstitches.h"
#include "peg/pegkit.h"
#include "support/benchthreads.h"
#include "support/framebench.h"
#include "support/headlesskit.h"
#include "support/zigzagstitches.h"
#include "uicsew/cuicsewstitchsnapshot.h"
#include "uicsew/cuicsewstitchsnapshotcombination.h"
#include "uif/cuifpanel.h"
#include "uif/cuifvisuallook.h"

namespace {

using UICSew::CUICSewStitchSnapshot;

constexpr int32_t kPatterns = 70;
constexpr int32_t kStitchesPerPattern = 100;

// 70 zigzags of 100 stitches, 4 mm wide, 0.4 mm a stitch.
MMU::CRcPtr<MSBI::CSewCombinationStitches> longCombination() {
    return bench::zigzagCombination(kPatterns, kStitchesPerPattern, 4000, 400);
}

double gPlainNs = 0;

void BM_PlainMemcpyOfTheFrame(benchmark::State& state) { bench::plainFrameCopy(state); }
BENCHMARK(BM_PlainMemcpyOfTheFrame);

void BM_CombinationPictureWithGridAndRelief(benchmark::State& state) {
    bench::startFramework();
    bench::WorkingThread ui("WinThread", 21);
    ui.run([&] {
        bench::HeadlessKit kit;
        auto* combination = new UICSew::CUICSewStitchSnapshotCombination(nullptr);
        combination->create();
        combination->update(longCombination(), true);
        auto* view = new UIF::CUIFPanel(0, 90, 800, 300, combination, 0,
                                        CUICSewStitchSnapshot::kStyleAlwaysFit | CUICSewStitchSnapshot::kStyleGrid);
        view->visualAspect(0)->fillColor().setPacked(0xE4E8EC);
        kit.manager.add(view, true);
        kit.redraw();
        // The stitches are there: some pixel of the view holds the stitch colour.
        bool drawn = false;
        for (int32_t y = 90; y < 390 && !drawn; ++y)
            for (int32_t x = 0; x < 800 && !drawn; ++x)
                drawn = (kit.screen.scanLines()[y][x] & 0xFFFFFF) == CUICSewStitchSnapshot::stitchColour();
        if (!drawn) {
            state.SkipWithError("the stitches were not drawn");
        } else {
            bench::measureFrames(state, [&] {
                kit.redraw();
                benchmark::DoNotOptimize(kit.screen.frameBuffer());
            });
        }
        peg::PegThing::destroy(view);
        static_cast<UIF::CUIFValueModel*>(combination)->release();
    });
}
BENCHMARK(BM_CombinationPictureWithGridAndRelief);

std::vector<std::pair<int32_t, int32_t>> stitchPoints() {
    std::vector<std::pair<int32_t, int32_t>> points;
    int32_t x = 0;
    int32_t y = 0;
    for (int32_t i = 0; i < kPatterns * kStitchesPerPattern; ++i) {
        x += i % 2 ? -4000 : 4000;
        y += 400;
        points.emplace_back(x, y);
    }
    return points;
}

void BM_PlainMultiplyAddPerStitch(benchmark::State& state) {
    const auto points = stitchPoints();
    std::vector<std::pair<int32_t, int32_t>> out(points.size());
    const int32_t scale = 3;
    const int32_t offset = 150;
    const double start = bench::threadCpuNs();
    for (auto _ : state) {
        for (size_t i = 0; i < points.size(); ++i)
            out[i] = {points[i].first * scale + offset, points[i].second * scale + offset};
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    gPlainNs = (bench::threadCpuNs() - start) / static_cast<double>(state.iterations() * points.size());
    state.counters["ns_per_stitch"] = gPlainNs;
}
BENCHMARK(BM_PlainMultiplyAddPerStitch);

void BM_MapToScreenPerStitch(benchmark::State& state) {
    const auto points = stitchPoints();
    std::vector<std::pair<int32_t, int32_t>> out(points.size());
    CUICSewStitchSnapshot::CMapping mapping;
    mapping.fit(-4000, 0, 4000, kPatterns * kStitchesPerPattern * 400, 0, 90, 799, 389, true);
    const double start = bench::threadCpuNs();
    for (auto _ : state) {
        for (size_t i = 0; i < points.size(); ++i) {
            auto [x, y] = points[i];
            mapping.mapToScreen(x, y);
            out[i] = {x, y};
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    const double ns = (bench::threadCpuNs() - start) / static_cast<double>(state.iterations() * points.size());
    state.counters["ns_per_stitch"] = ns;
    if (gPlainNs > 0) state.counters["x_plain"] = ns / gPlainNs;
}
BENCHMARK(BM_MapToScreenPerStitch);

}  // namespace

BENCHMARK_MAIN();
