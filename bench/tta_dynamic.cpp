// bench-deps: ttang1 ttai pari msgi seri iopi iopmgr uhd umsi npxi symi osswin32 ossi mmu framework tcsi bti platform
// The dynamic thread tension of one stitch: calculate (at "TTA_DynamicCalculation")
// and applyTension (at "TTA_DynamicAdjustment") with the authored configuration
// against a handler that records the tension and offset, versus a plain loop
// that looks up the same table row and limits the same offset, in the same run
// ("ratio" is the stitch's time over the loop's). Context: at 1200 rpm both
// windows of a stitch last a few milliseconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "bti/itypedreader.h"
#include "iopi/iiopointmgr.h"
#include "iopmgr/ciopointmgr.h"
#include "mmu/cgenericrcptr.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "seri/cstringbufferreader.h"
#include "seri/ctextfileinput.h"
#include "support/benchthreads.h"
#include "ttang1/cdynamicthreadtension.h"
#include "ttang1/itensionsetter.h"

namespace {

class Recording : public TTANG1::ITensionSetter {
public:
    bool setTension(double tension, double offset) override {
        last = {tension, offset};
        return true;
    }
    int32_t getSteppingTimeUs(double difference) override { return static_cast<int32_t>(difference * 1000.0); }
    std::pair<double, double> last;
};

struct World {
    World() : tta("TTA", 1), other("Other", 20) {
        bench::startFramework();
        IOPI::IIOPointMGR::setInstance(new IOPMgr::CIOPointMGR());
        other.run([] {
            PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender sender;
            sender.send(MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(670, new PARI::CVariant(true))));
        });
        std::ifstream in(std::string(TQX_SOURCE_DIR) + "/data/AppData/CDynamicThreadTension1.xml");
        std::stringstream text;
        text << in.rdbuf();
        const std::string configuration = text.str();
        tta.run([&] {
            dynamic = std::make_unique<TTANG1::CDynamicThreadTension>(&handler);
            MMU::CGenericRcPtr<BTI::ITypedReader> reader(
                new SERI::CStringBufferReader(configuration.c_str(), static_cast<int32_t>(configuration.size())));
            SERI::CTextFileInput input(reader, 2);
            input.streamComplexType(dynamic.get());
            dynamic->readConfiguration(nullptr);
        });
        // The authored table, for the loop.
        table = {{-9, -0.08}, {-4, -0.05}, {-1, -0.01}, {0, 0}, {1, -0.01}, {4, -0.05}, {9, -0.08}};
    }
    bench::WorkingThread tta;
    bench::WorkingThread other;
    Recording handler;
    std::unique_ptr<TTANG1::CDynamicThreadTension> dynamic;
    std::vector<std::pair<double, double>> table;
};

World& world() {
    static World* w = new World;
    return *w;
}

// The loop: nearest row by bisection, the offset limited to +-0.1.
double plainStitch(const std::vector<std::pair<double, double>>& table, double last, double actual, double next) {
    double d = next - actual;
    if (d == 0.0) d = actual - last;
    auto above = std::lower_bound(table.begin(), table.end(), d,
                                  [](const std::pair<double, double>& row, double key) { return row.first < key; });
    double offset = above == table.end() ? table.back().second : above->second;
    if (above != table.begin() && above != table.end() && above->first != d) {
        auto below = std::prev(above);
        if (d - below->first < above->first - d) offset = below->second;
    }
    return std::clamp(offset, -0.1, 0.1);
}

void BM_DynamicTensionOfOneStitch(benchmark::State& state) {
    World& w = world();
    constexpr int kStitches = 1000;
    double stitch = 0.0, loop = 0.0, sink = 0.0;
    for (auto _ : state) {
        w.tta.run([&] {
            const auto t0 = std::chrono::steady_clock::now();
            for (int i = 0; i < kStitches; ++i) {
                const double side = (i & 1) != 0 ? 2.0 : -2.0;
                w.dynamic->setHistory(-side, side, -side, side, true);
                w.dynamic->calculate();
                w.dynamic->applyTension();
            }
            const auto t1 = std::chrono::steady_clock::now();
            for (int i = 0; i < kStitches; ++i) {
                const double side = (i & 1) != 0 ? 2.0 : -2.0;
                sink += plainStitch(w.table, -side, side, -side);
            }
            const auto t2 = std::chrono::steady_clock::now();
            stitch += std::chrono::duration<double>(t1 - t0).count();
            loop += std::chrono::duration<double>(t2 - t1).count();
        });
        benchmark::DoNotOptimize(sink);
    }
    const double n = double(state.iterations()) * kStitches;
    state.counters["stitch_us"] = stitch / n * 1e6;
    state.counters["loop_us"] = loop / n * 1e6;
    state.counters["ratio"] = loop > 0 ? stitch / loop : 0;
    state.counters["offset"] = w.handler.last.second;
}
BENCHMARK(BM_DynamicTensionOfOneStitch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
