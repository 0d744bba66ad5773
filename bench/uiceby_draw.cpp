// bench-deps: uiceby uepexp fsawin32 uif peg testsupport testsupport_textstore GTest::gtest
// The drawing of a 50,000-stitch design of 10 stop layers with
// CUICEbyCombinedDesign::draw into an 800 x 480 widget of the headless screen,
// at a zoom below one pixel per design unit:
// - without the cache, against a plain Bresenham loop drawing the same 50,000
//   segments into an 800 x 480 32-bit buffer ("ratio_plain");
// - as a cache hit, against the same loop and against one memcpy of the frame
//   ("ratio_memcpy").
// The plain peers are measured in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "hgd/choop.h"
#include "support/benchthreads.h"
#include "peg/pegkit.h"
#include "peg/pegscreen.h"
#include "support/headlesskit.h"
#include "support/textstore.h"
#include "support/plainlines.h"
#include "uepexp/cuepexpmgr.h"
#include "uepi/csimplestitchiterator.h"
#include "uepi/icombineddesign.h"
#include "uepi/istitchcoord.h"
#include "uepi/istitchiterator.h"
#include "uepi/iuepmgr.h"
#include "uiceby/cuicebycombineddesign.h"
#include "uif/cuifpanel.h"

namespace {

using Clock = std::chrono::steady_clock;
using UICEby::CUICEbyCombinedDesign;
using UICEby::CViewMapping;

// Together these give 10 * 5000 = 50,000 stitches. build() places each layer in rows of 250
// stitches, so 5000 makes 20 rows, and a change here also changes the field the zigzags cover.
constexpr int kLayers = 10;
constexpr int kLayerStitches = 5000;
// The widget, the mapping's target and the peers' buffers share this size, so the ratios compare
// equal pixel counts.
constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 480;

using bench::Segment;

// The design, the widget, the mapping and the same segments on the screen;
// built once on the UI thread, which the combined design lives on.
struct Fixture {
    // Work on the design, the widget and the screen goes through run(). Its lambdas capture locals
    // by reference, and callers read those right after the call.
    std::unique_ptr<bench::WorkingThread> ui;
    testsupport::TextStore store{testsupport::TextStore::kAuthored};
    std::unique_ptr<bench::HeadlessKit> kit;
    std::unique_ptr<CUICEbyCombinedDesign> design;
    std::unique_ptr<UIF::CUIFPanel> widget;
    CViewMapping mapping;
    std::vector<Segment> segments;

    Fixture() {
        bench::startFramework();
        const std::string folder = (std::filesystem::temp_directory_path() / "bench_uiceby_draw").string();
        std::filesystem::create_directories(folder + "/AppData");
        // The file factory, the hoop persistence and the design manager are installed before
        // build() runs, so they are in place when the design is created and filled.
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(folder + "/tqx"));
        HGD::CHoop::setPersistenceForTest(&store);
        UEPI::IUepMGR::setInstance(new UEPExp::CUepExpMGR());
        ui = std::make_unique<bench::WorkingThread>("UI", 21);
        ui->run([this] { build(); });
    }

    void build() {
        kit = std::make_unique<bench::HeadlessKit>();
        design = std::make_unique<CUICEbyCombinedDesign>();
        design->create();
        design->isStarted();
        // Zigzags 4 mm high over a field of 2,000 x 1,200 units, one layer below the other.
        UEPI::IDesign* first = nullptr;
        int32_t k = 0;
        for (int l = 0; l < kLayers; ++l) {
            auto* stitches = new UEPI::CSimpleStitchIterator();
            UEPI::CStitchIteratorAccess access(stitches);
            for (int s = 0; s < kLayerStitches; ++s, ++k) {
                // Odd stitches lie 40 units further along y, which makes the zigzag. For l = 2 and
                // s = 251: row 1, x = 1 * 8 = 8, y = 240 + 6 + 40 = 286. Over all layers x reaches
                // 1992 and y reaches 1234.
                const int32_t row = s / 250;
                const auto x = static_cast<float>((s % 250) * 8);
                const auto y = static_cast<float>(l * 120 + row * 6 + (s % 2) * 40);
                stitches->addStitch(x, y, 0);
            }
            UEPI::IDesign* part = design->addStitchDesign(access);
            // The first layer's design is kept as the anchor, and each later one is joined to it,
            // so the layers end up in one design rather than ten.
            if (first == nullptr) {
                first = part;
            } else {
                design->joinDesigns(first, part, true);
            }
        }
        widget = std::make_unique<UIF::CUIFPanel>(0, 0, kWidth, kHeight, 0, 0);
        // The panel is given no parent here, so its clip rectangle is set by hand to its full
        // area.
        widget->setClipRect(widget->realRect());
        const UEPI::CUepRect e = design->getExtent(nullptr);
        // The target runs from 2 to 797 across and from 2 to 477 down, a two-pixel border.
        // Stitches spanning 1992 units over 795 pixels come to about 0.4 pixel a unit.
        mapping.fit(e.xMin, e.yMax, e.xMax, e.yMin, 2, 2, kWidth - 3, kHeight - 3, true);
        UEPI::CStitchIteratorAccess all = design->getCombinedDesign()->getStitchIterator();
        bool have = false;
        int32_t px = 0;
        int32_t py = 0;
        // The first position only sets the previous point, so n positions give n - 1 segments. The
        // step from one layer's last stitch to the next layer's first is a segment too.
        for (UEPI::IStitchCoord* s = all->next(); s != nullptr; s = all->next()) {
            float fx = 0;
            float fy = 0;
            s->getPosition(&fx, &fy);
            int32_t x = static_cast<int32_t>(fx);
            int32_t y = static_cast<int32_t>(fy);
            // toScreen() rewrites x and y in place. The segments therefore hold pixels, and the
            // plain loop spends no time on mapping.
            mapping.toScreen(x, y);
            if (have) segments.push_back({px, py, x, y});
            have = true;
            px = x;
            py = y;
        }
    }

    // Must run on the UI thread. The whole frame is invalidated before each pass so that every
    // pass asks for the same area; the timings include this and endDraw().
    void draw(bool cached) {
        peg::PegScreen& screen = kit->screen;
        screen.invalidate(bench::HeadlessKit::kFrame);
        screen.beginDraw(widget.get());
        design->draw(widget.get(), mapping, cached, false, false);
        screen.endDraw();
    }
};

Fixture& fixture() {
    // Built by the first benchmark that asks, before its clock starts, and never deleted, so the
    // addresses handed out in the constructor stay valid until exit.
    static Fixture* f = new Fixture();
    return *f;
}

// Seconds per pass of the peers, once measured.
double gBresenham = 0;
// Zero means not measured, for instance when a filter leaves the peer out; report() then omits the
// ratio.
double gMemcpy = 0;

void BM_PlainMemcpyOfTheFrame(benchmark::State& state) {
    std::vector<uint32_t> from(kWidth * kHeight, 0x123456);
    std::vector<uint32_t> to(kWidth * kHeight);
    const auto t0 = Clock::now();
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), to.size() * sizeof(uint32_t));
        // Without these two calls the compiler could drop a copy whose result nobody reads.
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    gMemcpy = std::chrono::duration<double>(Clock::now() - t0).count() / static_cast<double>(state.iterations());
    state.counters["frame_us"] = gMemcpy * 1e6;
}
BENCHMARK(BM_PlainMemcpyOfTheFrame);

void BM_PlainBresenhamOfTheSegments(benchmark::State& state) {
    Fixture& f = fixture();
    // Filled once and not cleared between passes, so clearing is not part of the peer's time.
    std::vector<uint32_t> frame(kWidth * kHeight, 0xFFFFFF);
    const auto t0 = Clock::now();
    for (auto _ : state) {
        for (const Segment& s : f.segments) bench::bresenham(frame, kWidth, kHeight, s, 0x2040C0);
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
    gBresenham = std::chrono::duration<double>(Clock::now() - t0).count() / static_cast<double>(state.iterations());
    state.counters["segments"] = static_cast<double>(f.segments.size());
    state.counters["plain_ms"] = gBresenham * 1e3;
}
BENCHMARK(BM_PlainBresenhamOfTheSegments)->Unit(benchmark::kMillisecond);

// Takes the summed seconds of all passes. With 0.5 s over 100 passes, draw_ms is 5; if gBresenham
// is 0.001, ratio_plain is 5.
void report(benchmark::State& state, double seconds) {
    const double pass = seconds / static_cast<double>(state.iterations());
    state.counters["draw_ms"] = pass * 1e3;
    if (gBresenham > 0) state.counters["ratio_plain"] = pass / gBresenham;
    if (gMemcpy > 0) state.counters["ratio_memcpy"] = pass / gMemcpy;
}

void BM_DrawWithoutTheCache(benchmark::State& state) {
    Fixture& f = fixture();
    // An error set before the loop keeps its body from running, so no time is taken at another
    // zoom.
    if (f.mapping.getScreenExtentX() >= f.mapping.getDesignExtentX()) state.SkipWithError("not below one pixel a unit");
    double seconds = 0;
    for (auto _ : state) {
        f.ui->run([&] {
            // The clock is read inside the lambda, on the UI thread, so draw_ms leaves out the
            // hand-over between threads, which the benchmark's own time includes.
            const auto t0 = Clock::now();
            f.draw(false);
            seconds += std::chrono::duration<double>(Clock::now() - t0).count();
        });
    }
    report(state, seconds);
}
BENCHMARK(BM_DrawWithoutTheCache)->Unit(benchmark::kMillisecond);

void BM_DrawACacheHit(benchmark::State& state) {
    Fixture& f = fixture();
    size_t cached = 0;
    f.ui->run([&] {
        // Emptying the cache and drawing once puts the cost of the miss outside the timed loop.
        // Exactly one cached drawing must result, or the passes below would not be measuring hits.
        f.design->clearCachedDrawings();
        f.draw(true);
        cached = f.design->getCachedDrawingCount();
    });
    if (cached != 1) state.SkipWithError("no cached drawing");
    double seconds = 0;
    for (auto _ : state) {
        f.ui->run([&] {
            const auto t0 = Clock::now();
            f.draw(true);
            seconds += std::chrono::duration<double>(Clock::now() - t0).count();
        });
    }
    report(state, seconds);
}
BENCHMARK(BM_DrawACacheHit)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
