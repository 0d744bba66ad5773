// bench-deps: asl asli umsi pari msgi seri tcsi bti mmu framework platform
// The stitch regulator's handling of one sensor telegram in continuous mode:
// the averaging filter over the ring, the square root, the speed and the
// hysteresis that holds (no message is sent), against the same arithmetic
// written as one plain function, in the same run. "regulator_to_plain" is the
// ratio of the two times per telegram; "share_of_period" is the regulator's
// time per telegram over the foot's telegram period of 10 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "asl/cgetsensordata.h"
#include "asl/cdqpversions.h"
#include "support/benchthreads.h"
#include "support/iterations.h"

namespace {

constexpr int kRing = 20;
constexpr uint16_t kFilterLength = 8;
constexpr float kTelegrammValid = 1.0f;
constexpr uint32_t kStitchLength = 2000;
constexpr uint32_t kHysteresis = 20;

struct Regulator {
    explicit Regulator(bench::WorkingThread& thread) : thread_(thread) {
        thread_.run([&] {
            versions = std::make_unique<ASL::CDqpVersions>();
            versions->setResolutionX(0.01f);
            versions->setResolutionY(0.01f);
            data = std::make_unique<ASL::CGetSensorData>(nullptr, nullptr);
            ASL::CGetSensorData::Settings& s = data->settings();
            s.filterDefaultLenMode1 = kFilterLength;
            s.filterDefaultLenMode2 = 4;
            s.boostStartStopDetect = 3;
            s.baseResolution = 0.01f;
            s.boostOffsetReduction = 0.02f;
            s.maxSpeedMainDrive = 1000;
            s.minSpeedMainDrive = 100;
            s.speedChangeHysteresis = kHysteresis;
            s.ssuSwitchOffSpeed = 0.01f;
            s.telegrammValid = kTelegrammValid;
            data->applySettings();
            data->setVersions(versions.get());
            data->setShotModeEnabled(false);
            data->setStitchLength(kStitchLength);
            data->init();
            data->onPositionReached(1);
        });
    }
    ~Regulator() {
        thread_.run([&] {
            data.reset();
            versions.reset();
        });
    }
    bench::WorkingThread& thread_;
    std::unique_ptr<ASL::CDqpVersions> versions;
    std::unique_ptr<ASL::CGetSensorData> data;
};

// The same arithmetic as one function.
struct Plain {
    float ring[kRing] = {};
    uint16_t index = 0;
    float kx = 0.0001f;
    float ky = 0.0001f;
    float cap = 1000.0f * kTelegrammValid * kStitchLength * 3.0f / 60000.0f;
    uint32_t last = 0;
    int sent = 0;

    bool process(int32_t dx, int32_t dy) {
        if (++index > kFilterLength - 1) index = 0;
        const float fx = static_cast<float>(dx);
        const float fy = static_cast<float>(dy);
        float v = std::sqrt(fx * fx * kx + fy * fy * ky);
        if (v > cap) v = cap;
        ring[index] = v;
        float sum = 0.0f;
        for (uint16_t i = 0; i < kFilterLength; ++i) sum += ring[i];
        const float mean = sum / kFilterLength;
        const float speed = mean * 6000000.0f / (kStitchLength * kTelegrammValid);
        uint32_t r = speed <= 0.0f ? 0 : static_cast<uint32_t>(speed);
        if (r > 1000) r = 1000;
        if (r < 100) r = 100;
        const int64_t l = last;
        if (!(static_cast<int64_t>(r) > l - kHysteresis && static_cast<int64_t>(r) < l + kHysteresis)) {
            last = r;
            ++sent;
        }
        return true;
    }
};

double regulatorNs = 0.0;
double plainNs = 0.0;

void BM_RegulatorTelegram(benchmark::State& state) {
    bench::startFramework();
    bench::WorkingThread thread("ASL", 9);
    Regulator regulator(thread);
    thread.run([&] {
        // Warm up: the filter fills and the speed settles, so the hysteresis holds.
        for (int i = 0; i < 64; ++i) regulator.data->processXYData(5, 2);
        for (auto _ : state) benchmark::DoNotOptimize(regulator.data->processXYData(5, 2));
    });
    state.SetItemsProcessed(state.iterations());
}

void BM_PlainTelegram(benchmark::State& state) {
    Plain plain;
    for (int i = 0; i < 64; ++i) plain.process(5, 2);
    // Counts the compiler cannot see and a state it must keep: otherwise the
    // inlined arithmetic folds to a constant and the filter's stores vanish.
    int32_t dx = 5;
    int32_t dy = 2;
    for (auto _ : state) {
        benchmark::DoNotOptimize(dx);
        benchmark::DoNotOptimize(dy);
        benchmark::DoNotOptimize(plain.process(dx, dy));
        benchmark::DoNotOptimize(plain);
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_RegulatorTelegram)->Iterations(bench::iterations(2000000))->UseRealTime();
BENCHMARK(BM_PlainTelegram)->Iterations(bench::iterations(2000000))->UseRealTime();

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
            const double ns = run.GetAdjustedRealTime();  // per iteration, in the run's unit (ns)
            if (run.run_name.function_name == "BM_RegulatorTelegram") regulatorNs = ns;
            if (run.run_name.function_name == "BM_PlainTelegram") plainNs = ns;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (plainNs > 0.0) std::printf("\nregulator_to_plain %.3f\n", regulatorNs / plainNs);
    std::printf("share_of_period %.6f %%\n", regulatorNs / 10.0e6 * 100.0);
    benchmark::Shutdown();
    return 0;
}
