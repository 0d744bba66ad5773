// bench-deps: uickelto2 pla uepexp hgd testsupport_textstore msb fsawin32 osswin32 ossi framework testsupport
// bench-deps: testsupport_threadrunner testsupport_messagechannels GTest::gtest
// The embroidery screen in run mode "Embroidery" of the main application, headless:
// (a) createWidgets of the cards present, in milliseconds ("build_ms"; the page spares held over the
//     old tree's release and the build, as a change of run mode holds them), against making as many
//     plain heap objects linked into a tree with child vectors in the same run ("x_plain");
// (b) the first paint of the design edit screen (work-deck card 24) with a 50,000-stitch design
//     of 10 stop layers, after a new build, against a plain Bresenham loop drawing the design's
//     50,000 segments into an 800 x 480 32-bit buffer in the same run ("x_lines").
// The rows compile with the looks' tables (bench_uickelto2_looks prints that time).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "mmu/cpagespares.h"
#include "peg/pegconstants.h"
#include "peg/pegthing.h"
#include "support/iterations.h"
#include "support/uishell.h"
#include "hgd/choop.h"
#include "support/textstore.h"
#include "support/plainlines.h"
#include "uepexp/cuepexpmgr.h"
#include "uepi/csimplestitchiterator.h"
#include "uepi/icombineddesign.h"
#include "uepi/istitchcoord.h"
#include "uepi/istitchiterator.h"
#include "uepi/iuepmgr.h"
#include "uiceby/cuicebycombineddesign.h"
#include "uiceby/cuicebycontrol.h"
#include "uickelto2/cuimainapp.h"
#include "uickelto2/cuisubappembroidery.h"
#include "uickelto2/cuiwinembroidery.h"
#include "uickelto2/uikelto2ebytables.h"

namespace {

using bench::Shell;
using Clock = std::chrono::steady_clock;

constexpr int kLayers = 10;
constexpr int kLayerStitches = 5000;
constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 480;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The main application with the design manager and the authored hoops, which the combined design
// and its drawing need.
UICKelto2::CUIMainApp* startWithDesigns(Shell& shell) {
    static testsupport::TextStore store{testsupport::TextStore::kAuthored};
    HGD::CHoop::setPersistenceForTest(&store);
    if (UEPI::IUepMGR::getInstance() == nullptr) UEPI::IUepMGR::setInstance(new UEPExp::CUepExpMGR());
    return bench::startMainApp(shell);
}

// The main application in run mode "Embroidery" on the shell, its screen shown; taken down at
// the end.
struct Embroidery {
    Shell& shell;
    UICKelto2::CUIMainApp* app;

    explicit Embroidery(Shell& s) : shell(s), app(startWithDesigns(s)) {
        app->enterRunMode(1, 0, bench::token(shell.outcome));
        shell.threads.drain();
        onUi([&] { app->embroideryApp()->showMainWindow(1, 0); });
    }
    ~Embroidery() { bench::stopMainApp(shell, app); }
    UICKelto2::CUIWinEmbroidery* window() const { return app->embroideryApp()->mainWindow(); }
    void onUi(const std::function<void()>& fn) {
        shell.threads.runOn(shell.ui, fn);
        shell.threads.drain();
    }
    // Runs the kit's queue: the deferred deletions of released trees.
    void settle() {
        peg::PegMessage quit;
        quit.type = peg::kMsgExit;
        shell.queue.push(quit);
        shell.manager.execute();
    }
    // A new tree: the old one released, its deletions run, then built again, the page spares held
    // over both as a change of run mode holds them (the released tree's pages make the new one's).
    double rebuildMs() {
        MMU::CPageSpares::instance().hold();
        window()->releaseWidgets();
        settle();
        const auto start = Clock::now();
        window()->createWidgets(&shell.manager);
        const double ms = msSince(start);
        MMU::CPageSpares::instance().endHold();
        return ms;
    }
};

struct PlainNode {
    int32_t x, y, width, height;
    int32_t look;
    std::vector<std::unique_ptr<PlainNode>> children;
};

double plainMs = 0;  // measured first
double linesMs = 0;

void BM_PlainTree(benchmark::State& state) {
    double totalMs = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        std::vector<PlainNode*> made(UICKelto2::kEbyNodeCount, nullptr);
        auto root = std::make_unique<PlainNode>();
        made[0] = root.get();
        for (uint16_t i = 1; i < UICKelto2::kEbyNodeCount; ++i) {
            const UICKelto2::TableNode& n = UICKelto2::kEbyNodes[i];
            auto node = std::make_unique<PlainNode>();
            *node = {n.x, n.y, n.width, n.height, n.look, {}};
            made[i] = node.get();
            made[static_cast<size_t>(n.parent)]->children.push_back(std::move(node));
        }
        benchmark::DoNotOptimize(root.get());
        root.reset();
        totalMs += msSince(start);
    }
    plainMs = totalMs / static_cast<double>(state.iterations());
    state.counters["ms"] = plainMs;
    state.counters["widgets"] = UICKelto2::kEbyNodeCount;
}
BENCHMARK(BM_PlainTree)->Iterations(bench::iterations(500));

void BM_CreateWidgets(benchmark::State& state) {
    Shell shell;
    Embroidery embroidery(shell);
    double totalMs = 0;
    for (auto _ : state) embroidery.onUi([&] { totalMs += embroidery.rebuildMs(); });
    const double ms = totalMs / static_cast<double>(state.iterations());
    state.counters["build_ms"] = ms;
    state.counters["widgets"] = UICKelto2::kEbyNodeCount;
    if (plainMs > 0) state.counters["x_plain"] = ms / plainMs;
}
BENCHMARK(BM_CreateWidgets)->Iterations(bench::iterations(100));

using bench::Segment;

// Zigzags 4 mm high over a field of 2,000 x 1,200 units, one stop layer below the other, as the
// only design: the design manager outlives the shell, so an earlier run's designs are removed first.
void addDesign(UICEby::CUICEbyCombinedDesign* design) {
    design->removeAllDesigns();
    UEPI::IDesign* first = nullptr;
    for (int l = 0; l < kLayers; ++l) {
        auto* stitches = new UEPI::CSimpleStitchIterator();
        UEPI::CStitchIteratorAccess access(stitches);
        for (int s = 0; s < kLayerStitches; ++s) {
            const int32_t row = s / 250;
            stitches->addStitch(static_cast<float>((s % 250) * 8), static_cast<float>(l * 120 + row * 6 + (s % 2) * 40),
                                0);
        }
        UEPI::IDesign* part = design->addStitchDesign(access);
        if (first == nullptr)
            first = part;
        else
            design->joinDesigns(first, part, true);
    }
}

// The design's stitches as segments over the whole frame.
std::vector<Segment> segmentsOf(UICEby::CUICEbyCombinedDesign* design) {
    std::vector<Segment> segments;
    const UEPI::CUepRect e = design->getExtent(nullptr);
    const double sx = (kWidth - 1) / static_cast<double>(std::max(1, e.xMax - e.xMin));
    const double sy = (kHeight - 1) / static_cast<double>(std::max(1, e.yMax - e.yMin));
    UEPI::CStitchIteratorAccess all = design->getCombinedDesign()->getStitchIterator();
    bool have = false;
    int32_t px = 0;
    int32_t py = 0;
    for (UEPI::IStitchCoord* s = all->next(); s != nullptr; s = all->next()) {
        float fx = 0;
        float fy = 0;
        s->getPosition(&fx, &fy);
        const auto x = static_cast<int32_t>((fx - static_cast<float>(e.xMin)) * sx);
        const auto y = static_cast<int32_t>((fy - static_cast<float>(e.yMin)) * sy);
        if (have) segments.push_back({px, py, x, y});
        have = true;
        px = x;
        py = y;
    }
    return segments;
}

void BM_PlainLinesOfTheDesign(benchmark::State& state) {
    Shell shell;
    Embroidery embroidery(shell);
    std::vector<Segment> segments;
    embroidery.onUi([&] {
        UICEby::CUICEbyCombinedDesign* design = embroidery.app->embroideryApp()->getCombinedDesign();
        addDesign(design);
        segments = segmentsOf(design);
    });
    std::vector<uint32_t> frame(kWidth * kHeight, 0xFFFFFF);
    double totalMs = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        for (const Segment& s : segments) bench::bresenham(frame, kWidth, kHeight, s, 0x2040C0);
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
        totalMs += msSince(start);
    }
    linesMs = totalMs / static_cast<double>(state.iterations());
    state.counters["segments"] = static_cast<double>(segments.size());
    state.counters["ms"] = linesMs;
}
BENCHMARK(BM_PlainLinesOfTheDesign)->Iterations(bench::iterations(50));

void BM_FirstPaintOfTheEditScreen(benchmark::State& state) {
    Shell shell;
    Embroidery embroidery(shell);
    bool shown = false;
    embroidery.onUi([&] {
        addDesign(embroidery.app->embroideryApp()->getCombinedDesign());
        embroidery.app->embroideryApp()->getControl()->setValue(6);
        embroidery.rebuildMs();
        auto* work = embroidery.window()->widgetNamed("workDeck");
        shown = work != nullptr && embroidery.window()->widgetNamed("designEditCard")->parent() == work;
    });
    if (!shown) {
        state.SkipWithError("the edit screen is not shown");
        return;
    }
    double totalMs = 0;
    for (auto _ : state) {
        embroidery.onUi([&] {
            embroidery.rebuildMs();
            const auto start = Clock::now();
            shell.fullDraw();
            totalMs += msSince(start);
        });
    }
    const double ms = totalMs / static_cast<double>(state.iterations());
    state.counters["paint_ms"] = ms;
    if (linesMs > 0) state.counters["x_lines"] = ms / linesMs;
}
BENCHMARK(BM_FirstPaintOfTheEditScreen)->Iterations(bench::iterations(30));

}  // namespace

BENCHMARK_MAIN();
