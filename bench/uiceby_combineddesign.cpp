// bench-deps: uiceby uepexp fsawin32 testsupport testsupport_textstore GTest::gtest
// The combined design on a 50,000-stitch combination (10 designs of 5 stop
// layers each) in the largest hoop, against plain loops over a std::vector of
// the same points doing the same test, in the same run:
// - isDesignInsideHoop with one corner outside (the last stitch), so that
//   every stitch is tested;
// - findStitchInHoop backward from the end;
// - selectStitchNear at a point near the middle;
// - saveSnapshot + restoreSnapshot against fwrite + fread of the same number
//   of bytes.
// "ratio" is the combined design's time over the plain loop's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fsai/iabstractfactory.h"
#include "fsawin32/cfileaccessfactory.h"
#include "hgd/choop.h"
#include "support/benchthreads.h"
#include "support/textstore.h"
#include "uepexp/cuepexpmgr.h"
#include "uepi/csimplestitchiterator.h"
#include "uepi/icombineddesign.h"
#include "uepi/istitchcoord.h"
#include "uepi/istitchiterator.h"
#include "uepi/iuepmgr.h"
#include "uiceby/cuicebycombineddesign.h"
#include "uiceby/cuicebymodelhoop.h"

namespace {

using Clock = std::chrono::steady_clock;
using UICEby::CUICEbyCombinedDesign;
using UICEby::CUICEbyModelHoop;

constexpr int kDesigns = 10;
constexpr int kLayers = 5;
constexpr int kLayerStitches = 1000;

struct Point {
    int32_t x;
    int32_t y;
    // True for a stitch that is not a jump; the plain loops skip the others.
    bool real;
};

// The combination, its hoop and the same points as a plain vector; built once
// on the UI thread, which the combined design and the hoop model live on.
struct Fixture {
    std::unique_ptr<bench::WorkingThread> ui;
    testsupport::TextStore store{testsupport::TextStore::kAuthored};
    std::unique_ptr<CUICEbyModelHoop> hoop;
    std::unique_ptr<CUICEbyCombinedDesign> design;
    std::vector<Point> points;

    // The order matters: the framework, the file factory, the hoop persistence and the design
    // manager are set up before the UI thread starts and build() creates the objects that work
    // with them.
    Fixture() {
        bench::startFramework();
        const std::string folder = (std::filesystem::temp_directory_path() / "bench_uiceby").string();
        std::filesystem::create_directories(folder + "/AppData");
        FSAI::IAbstractFactory::setInstance(new FSAWin32::CFileAccessFactory(folder + "/tqx"));
        HGD::CHoop::setPersistenceForTest(&store);
        UEPI::IUepMGR::setInstance(new UEPExp::CUepExpMGR());
        ui = std::make_unique<bench::WorkingThread>("UI", 21);
        ui->run([this] { build(); });
    }

    void build() {
        hoop = std::make_unique<CUICEbyModelHoop>(nullptr);
        design = std::make_unique<CUICEbyCombinedDesign>();
        design->create();
        design->isStarted();
        design->setHoopModel(hoop.get());
        // The hoop has to be selected before its size is read, because all coordinates below are
        // derived from w and h.
        hoop->selectHoop(CUICEbyModelHoop::kLargestHoop, true);
        int32_t w = 0;
        int32_t h = 0;
        hoop->getHoopSize(w, h);
        // Small stitches zigzagging through the hoop, one layer after another.
        int32_t k = 0;
        for (int d = 0; d < kDesigns; ++d) {
            UEPI::IDesign* first = nullptr;
            for (int l = 0; l < kLayers; ++l) {
                auto* stitches = new UEPI::CSimpleStitchIterator();
                UEPI::CStitchIteratorAccess access(stitches);
                for (int s = 0; s < kLayerStitches; ++s, ++k) {
                    // x climbs by 7 per stitch and wraps, staying between 100 and w - 101, which
                    // needs w above 200. With w = 1200, k = 142 gives 1094 and k = 143 gives 101.
                    const auto x = static_cast<float>(100 + (k * 7) % (w - 200));
                    // y rises in 1000 rows of 50 stitches, 20 rows to a layer; the 20 must follow
                    // kLayerStitches if that changes. Multiplying before dividing keeps the
                    // integer division from flattening the slope. With h = 1200, the last stitch,
                    // k = 49999, lies in row 999 and gets y = 1099.
                    const auto y = static_cast<float>(100 + (k / 50) * (h - 200) / (kDesigns * kLayers * 20));
                    stitches->addStitch(x, y, 0);
                }
                UEPI::IDesign* part = design->addStitchDesign(access);
                // The first layer of each design is the base and the four that follow are joined
                // to it, so the 50 added parts end as 10 designs.
                if (first == nullptr) {
                    first = part;
                } else {
                    design->joinDesigns(first, part, true);
                }
            }
        }
        // The last stitch leaves the hoop: one corner of the extent outside.
        auto* outside = new UEPI::CSimpleStitchIterator();
        UEPI::CStitchIteratorAccess tail(outside);
        // This stitch lies 150 short of both far edges and the next one 50 beyond them. The pair
        // is added after all the others, so a scan from the front meets it last.
        outside->addStitch(static_cast<float>(w - 150), static_cast<float>(h - 150), 0);
        outside->addStitch(static_cast<float>(w + 50), static_cast<float>(h + 50), 0);
        design->addStitchDesign(tail);
        // The points are read back from the combination instead of being stored while generated,
        // so an index into the vector is a position in the design's own stitch order. The index
        // comparisons in the benchmarks below depend on that.
        UEPI::CStitchIteratorAccess all = design->getCombinedDesign()->getStitchIterator();
        for (UEPI::IStitchCoord* s = all->next(); s != nullptr; s = all->next()) {
            float x = 0;
            float y = 0;
            s->getPosition(&x, &y);
            points.push_back({static_cast<int32_t>(x), static_cast<int32_t>(y), s->isNotJump()});
        }
    }
};

// Built on first use and never deleted, so the benchmarks share one combination and its UI thread,
// and no destructor runs at exit. Changes made by one benchmark are seen by those after it.
Fixture& fixture() {
    static Fixture* f = new Fixture();
    return *f;
}

// Takes the summed seconds of all passes and reports milliseconds per pass; the ratio needs no
// such division, as the pass count cancels out.
void report(benchmark::State& state, double own, double plain) {
    const double passes = static_cast<double>(state.iterations());
    state.counters["design_ms"] = own / passes * 1e3;
    state.counters["plain_ms"] = plain / passes * 1e3;
    state.counters["ratio"] = own / plain;
}

void BM_InsideHoop(benchmark::State& state) {
    Fixture& f = fixture();
    double own = 0;
    double plain = 0;
    bool ownInside = true;
    bool plainInside = true;
    for (auto _ : state) {
        f.ui->run([&] {
            const auto t0 = Clock::now();
            // The invalidation belongs to each pass: an answer kept from the pass before would
            // leave nothing to measure.
            f.design->invalidateInsideHoopCache();
            ownInside = f.design->isDesignInsideHoop();
            const auto t1 = Clock::now();
            plainInside = true;
            for (const Point& p : f.points) {
                // Both sides ask the same hoop model. Jumps are left out, so a jump outside the
                // hoop does not count as leaving it.
                if (p.real && !f.hoop->isPositionInHoop(p.x, p.y)) {
                    plainInside = false;
                    break;
                }
            }
            benchmark::DoNotOptimize(plainInside);
            const auto t2 = Clock::now();
            own += std::chrono::duration<double>(t1 - t0).count();
            plain += std::chrono::duration<double>(t2 - t1).count();
        });
    }
    // Both answers must be false. A true one means that the outside stitch was missed, and the
    // times would compare different work.
    if (ownInside || plainInside) state.SkipWithError("the combination should leave the hoop");
    state.counters["stitches"] = static_cast<double>(f.points.size());
    report(state, own, plain);
}
BENCHMARK(BM_InsideHoop)->Unit(benchmark::kMillisecond);

void BM_FindStitchInHoopBackward(benchmark::State& state) {
    Fixture& f = fixture();
    double own = 0;
    double plain = 0;
    int32_t ownFound = -1;
    int32_t plainFound = -1;
    const auto start = static_cast<int32_t>(f.points.size()) - 1;
    for (auto _ : state) {
        f.ui->run([&] {
            const auto t0 = Clock::now();
            ownFound = f.design->findStitchInHoop(start, false);
            const auto t1 = Clock::now();
            // The first stitch of the last pair of real in-hoop stitches.
            plainFound = -1;
            int32_t previous = -1;
            // Scans forward and lets later pairs overwrite earlier ones, so the pair nearest the
            // end wins; -1 remains if there is none. With stitches 0, 1 and 3 inside and 2 a jump,
            // the pairs are (0, 1) and (1, 3), and the result is 1.
            for (int32_t k = 0; k <= start; ++k) {
                const Point& p = f.points[static_cast<size_t>(k)];
                if (!p.real) continue;
                if (!f.hoop->isPositionInHoop(p.x, p.y)) {
                    // A real stitch outside the hoop breaks the pair, whereas a jump leaves
                    // previous alone, so a pair may span jumps.
                    previous = -1;
                    continue;
                }
                if (previous >= 0) plainFound = previous;
                previous = k;
            }
            benchmark::DoNotOptimize(plainFound);
            const auto t2 = Clock::now();
            own += std::chrono::duration<double>(t1 - t0).count();
            plain += std::chrono::duration<double>(t2 - t1).count();
        });
    }
    if (ownFound != plainFound) state.SkipWithError("the two searches disagree");
    report(state, own, plain);
}
BENCHMARK(BM_FindStitchInHoopBackward)->Unit(benchmark::kMillisecond);

void BM_SelectStitchNear(benchmark::State& state) {
    Fixture& f = fixture();
    double own = 0;
    double plain = 0;
    int32_t w = 0;
    int32_t h = 0;
    // The hoop model is queried on the UI thread, once and before the timing.
    f.ui->run([&] { f.hoop->getHoopSize(w, h); });
    const int32_t x = w / 2;
    const int32_t y = h / 2;
    int32_t plainFound = -1;
    for (auto _ : state) {
        f.ui->run([&] {
            const auto t0 = Clock::now();
            f.design->selectStitchNear(x, y, 20);
            const auto t1 = Clock::now();
            plainFound = -1;
            int64_t best = 0;
            for (size_t k = 0; k < f.points.size(); ++k) {
                const Point& p = f.points[k];
                if (!p.real) continue;
                // Widening before the subtraction keeps the differences and their squares from
                // overflowing 32 bits.
                const int64_t dx = int64_t{x} - p.x;
                const int64_t dy = int64_t{y} - p.y;
                const int64_t q = dx * dx + dy * dy;
                // The first real stitch is taken whatever its distance, so the initial 0 in best
                // is never compared. On a tie the later stitch wins: offsets (3, 4) at index 10
                // and (4, 3) at index 40 both give 25, and 40 is kept. The design has to break
                // ties the same way for the check below to pass.
                if (plainFound < 0 || q <= best) {
                    best = q;
                    plainFound = static_cast<int32_t>(k);
                }
            }
            benchmark::DoNotOptimize(plainFound);
            const auto t2 = Clock::now();
            own += std::chrono::duration<double>(t1 - t0).count();
            plain += std::chrono::duration<double>(t2 - t1).count();
        });
    }
    int32_t selected = -1;
    // The selection stays in the design after the last pass, so it can be fetched here, outside
    // the timed part.
    f.ui->run([&] { selected = f.design->getStitchIndex(); });
    if (selected != plainFound) state.SkipWithError("the two picks disagree");
    report(state, own, plain);
}
BENCHMARK(BM_SelectStitchNear)->Unit(benchmark::kMillisecond);

// Last: the restore makes the combination one design.
void BM_SnapshotSaveAndRestore(benchmark::State& state) {
    Fixture& f = fixture();
    double own = 0;
    double plain = 0;
    uintmax_t bytes = 0;
    for (auto _ : state) {
        f.ui->run([&] {
            const auto t0 = Clock::now();
            f.design->saveSnapshot();
            f.design->restoreSnapshot();
            const auto t1 = Clock::now();
            // The size can be read only once the snapshot has been saved. This and the filling of
            // the buffer fall between t1 and t2 and count for neither side.
            bytes = std::filesystem::file_size(CUICEbyCombinedDesign::kSnapshotDataFile);
            std::vector<char> buffer(bytes, 'x');
            const auto t2 = Clock::now();
            if (std::FILE* out = std::fopen("plain.dat", "wb")) {
                std::fwrite(buffer.data(), 1, buffer.size(), out);
                // Closing flushes what stdio still buffers, so the whole write falls inside the
                // interval and the read below finds all the bytes.
                std::fclose(out);
            }
            if (std::FILE* in = std::fopen("plain.dat", "rb")) {
                benchmark::DoNotOptimize(std::fread(buffer.data(), 1, buffer.size(), in));
                std::fclose(in);
            }
            const auto t3 = Clock::now();
            own += std::chrono::duration<double>(t1 - t0).count();
            plain += std::chrono::duration<double>(t3 - t2).count();
        });
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    report(state, own, plain);
}
BENCHMARK(BM_SnapshotSaveAndRestore)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
