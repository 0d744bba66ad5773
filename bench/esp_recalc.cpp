// bench-deps: esp espi msb msbi msgi symi thm framework mmu ossi osswin32 platform testsupport
// The stitch recalculation against a plain loop, in the same run:
// - recalcDesignStitches on a 20,000-stitch design of satin columns, fill
//   rows and straight runs at scale (1.5, 1.5), against a loop that scales the
//   same records and writes them through the same provider ("ratio" is the
//   recalculation's time over the loop's; stitches per second of both);
// - one full request through the message bus to the processor on its threads,
//   from the request to the result, at scale 2.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "esp/cembroiderystitchprocessormgr.h"
#include "esp/iespdataprovider.h"
#include "esp/recalccore.h"
#include "msb/cmsgbusmgr.h"
#include "msbi/cebystitchdata.h"
#include "msbi/cmsgbusclient.h"
#include "msbi/cmsgebyrecalculatestitchdata.h"
#include "msbi/cmsgebyrecalculatestitchdataresult.h"
#include "msbi/imsgbus.h"
#include "msbi/imsgbusmgr.h"
#include "support/benchthreads.h"
#include "support/nullsystem.h"
#include "symi/imanagercb.h"
#include "symi/isystemmgr.h"
#include "ver/cversioninfo.h"

namespace {

constexpr int kStitches = 20000;
using Clock = std::chrono::steady_clock;

struct Record {
    int8_t dx;
    int8_t dy;
    uint8_t code;
};

// Blocks of a satin column (4 mm wide, 40 mm long), a zigzag fill of 3 and
// 9 mm rows and a straight run of 3 mm stitches back, repeated; then the end record.
std::vector<Record> design() {
    std::vector<Record> r;
    int block = 0;
    while (static_cast<int>(r.size()) < kStitches) {
        switch (block++ % 3) {
            case 0:
                for (int i = 0; i < 200; ++i) r.push_back({2, static_cast<int8_t>(i % 2 == 0 ? 40 : -40), 0});
                break;
            case 1:
                for (int i = 0; i < 200; ++i) {
                    const int8_t len = static_cast<int8_t>(i % 4 < 2 ? 30 : 90);
                    r.push_back({3, static_cast<int8_t>(i % 2 == 0 ? len : -len), 0});
                }
                break;
            default:
                // Back to where the column began, so that the design stays in a hoop.
                for (int i = 0; i < 34; ++i) r.push_back({-30, static_cast<int8_t>(i % 20 < 10 ? 2 : -2), 0});
                break;
        }
    }
    r.resize(kStitches);
    r.push_back({0, 0, 3});
    return r;
}

class Provider : public ESP::IEspDataProvider {
public:
    explicit Provider(const std::vector<Record>& input) : input_(input) { output.reserve(input.size() * 3); }
    bool getNextStitch(int32_t& x, int32_t& y, int32_t codes[5]) override {
        if (next_ >= input_.size()) return false;
        const Record& r = input_[next_++];
        x = r.dx;
        y = r.dy;
        codes[0] = r.code;
        codes[1] = codes[2] = codes[3] = codes[4] = 0;
        return true;
    }
    void putStitch(int8_t x, int8_t y, int32_t code) override { output.push_back({x, y, static_cast<uint8_t>(code)}); }
    std::vector<Record> output;

private:
    const std::vector<Record>& input_;
    size_t next_ = 0;
};

// Scales the records with the rounding carried, through the same provider.
void scalePlain(Provider& provider, float sx, float sy) {
    int32_t x = 0, y = 0, codes[5];
    double ax = 0, ay = 0;
    int32_t ox = 0, oy = 0;
    while (provider.getNextStitch(x, y, codes)) {
        ax += x * sx;
        ay += y * sy;
        const auto nx = static_cast<int32_t>(std::lround(ax));
        const auto ny = static_cast<int32_t>(std::lround(ay));
        provider.putStitch(static_cast<int8_t>(nx - ox), static_cast<int8_t>(ny - oy), codes[0]);
        ox = nx;
        oy = ny;
    }
}

void BM_RecalcDesignStitches(benchmark::State& state) {
    const std::vector<Record> input = design();
    double core = 0;
    double plain = 0;
    size_t produced = 0;
    for (auto _ : state) {
        Provider a(input);
        const auto t0 = Clock::now();
        ESP::recalcDesignStitches(1.5f, 1.5f, 1.0f, 0.0f, a);
        const auto t1 = Clock::now();
        Provider b(input);
        scalePlain(b, 1.5f, 1.5f);
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(b.output.data());
        produced = a.output.size();
        core += std::chrono::duration<double>(t1 - t0).count();
        plain += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = double(state.iterations());
    state.counters["recalc_stitches_per_s"] = core > 0 ? kStitches * n / core : 0;
    state.counters["plain_stitches_per_s"] = plain > 0 ? kStitches * n / plain : 0;
    state.counters["ratio"] = plain > 0 ? core / plain : 0;
    state.counters["output_stitches"] = double(produced);
}
BENCHMARK(BM_RecalcDesignStitches)->Unit(benchmark::kMillisecond);

using System = testsupport::NullSystemMGR;

class Outcome : public SYMI::IManagerCB {
public:
    void confirmDone() override {}
    void confirmFailed() override {}
};

class Requester : public MSBI::CMsgBusClient {
public:
    explicit Requester(OMThread* thread) : MSBI::CMsgBusClient(thread) {}
    const char* getName() override { return "BenchRequester"; }
    void onMsgEbyRecalculateStitchDataResult(const MSBI::CMsgEbyRecalculateStitchDataResult& m) override {
        lastId.store(m.getId());
    }
    std::atomic<int32_t> lastId{0};
};

void BM_RequestThroughTheBus(benchmark::State& state) {
    bench::startFramework();
    static System system;
    static Outcome outcome;
    static bench::WorkingThread busThread("BenchMSB", 12);
    static MSB::CMsgBusMGR* busManager = [] {
        auto* m = new MSB::CMsgBusMGR();
        m->registerWithThreadManager();
        busThread.run([m] { m->doCreateSubSystem(); });
        m->doInitialize(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&outcome)));
        MSBI::IMsgBusMGR::registerInstance(m);
        return m;
    }();
    static ESP::CEmbroideryStitchProcessorMGR* manager = [] {
        auto* m = new ESP::CEmbroideryStitchProcessorMGR();
        m->registerWithThreadManager();
        m->doCreateSubSystem();
        m->doInitialize(SYMI::CConfirmationTokenPtr(new SYMI::CConfirmationToken(&outcome)));
        return m;
    }();
    benchmark::DoNotOptimize(manager);
    static bench::WorkingThread ui("BenchUI", 21);
    static Requester* requester = [] {
        auto* r = new Requester(ui.thread());
        r->enable(MSBI::CMsgEbyRecalculateStitchDataResult::TYPE, true);
        r->startBehavior();
        r->subscribe(1);
        return r;
    }();
    const std::vector<Record> input = design();
    static int32_t id = 1;
    double total = 0;
    for (auto _ : state) {
        MMU::CRcPtr<MSBI::CEbyStitchData> data(new MSBI::CEbyStitchData());
        for (const Record& r : input) data->append(static_cast<uint8_t>(r.dx), static_cast<uint8_t>(r.dy), r.code);
        const int32_t mine = ++id;
        const auto t0 = Clock::now();
        busManager->getMsgBus()->sendMsg(new MSBI::CMsgEbyRecalculateStitchData(mine, data, 2.0f, 2.0f, 0.0f, 1.0f));
        while (requester->lastId.load() != mine) std::this_thread::yield();
        total += std::chrono::duration<double>(Clock::now() - t0).count();
    }
    state.counters["request_to_result_ms"] = total * 1000 / double(state.iterations());
}
BENCHMARK(BM_RequestThroughTheBus)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
