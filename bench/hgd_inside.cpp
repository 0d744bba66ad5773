// bench-deps: hgd seri mmu bti tcsi fatal ossi osswin32
// The hoop inside test: CHoop::isInside over a grid of 1,000,000 positions of
// the authored large hoop (type 15), against the same test written as a plain
// loop over arrays of the hoop's edges, in the same run; "hoop_to_plain" is
// the hoop's time over the plain loop's. The drive-speed planning asks once
// per planned stitch.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "hgd/choop.h"
#include "mmu/cgenericrcptr.h"
#include "ossi/iosservicemgr.h"
#include "osswin32/cosservicemgr.h"
#include "seri/cstringbufferreader.h"
#include "seri/ctextfileinput.h"

namespace {

constexpr int kSide = 1000;  // positions per axis

HGD::CHoop& loadedHoop() {
    static HGD::CHoop* hoop = [] {
        // The record reader counts its references through the service table.
        OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR());
        auto* h = new HGD::CHoop(15);
        std::ifstream file(std::string(TQX_SOURCE_DIR) + "/data/AppData/HoopData15.xml", std::ios::binary);
        std::ostringstream content;
        content << file.rdbuf();
        const std::string text = content.str();
        MMU::CGenericRcPtr<BTI::ITypedReader> reader(
            new SERI::CStringBufferReader(text.c_str(), static_cast<int32_t>(text.size())));
        SERI::CTextFileInput input(reader, 2);
        input.streamComplexType(h);
        h->onLoaded();
        return h;
    }();
    return *hoop;
}

// The grid spans the hoop and a margin around it.
int gridX(int i) { return -200 + i * 28 / 10; }
int gridY(int j) { return -200 + j * 40 / 10; }

int64_t hoopPass(const HGD::CHoop& hoop) {
    int64_t inside = 0;
    for (int i = 0; i < kSide; ++i) {
        for (int j = 0; j < kSide; ++j) inside += hoop.isInside(gridX(i), gridY(j)) ? 1 : 0;
    }
    return inside;
}

struct PlainEdges {
    std::vector<int32_t> limit, xFactor, yFactor;
    int32_t halfX = 0, halfY = 0;
};

int64_t plainPass(const PlainEdges& e) {
    int64_t inside = 0;
    const size_t n = e.limit.size();
    for (int i = 0; i < kSide; ++i) {
        for (int j = 0; j < kSide; ++j) {
            const int32_t x = gridX(i) - e.halfX;
            const int32_t y = gridY(j) - e.halfY;
            bool in = n != 0;
            for (size_t k = 0; k < n && in; ++k) in = e.xFactor[k] * x + e.yFactor[k] * y <= e.limit[k];
            inside += in ? 1 : 0;
        }
    }
    return inside;
}

void BM_HoopInside(benchmark::State& state) {
    const HGD::CHoop& hoop = loadedHoop();
    PlainEdges plain;
    for (const HGD::CHoopEdge& edge : hoop.getEdges()) {
        plain.limit.push_back(edge.limit);
        plain.xFactor.push_back(edge.xFactor);
        plain.yFactor.push_back(edge.yFactor);
    }
    auto& h = const_cast<HGD::CHoop&>(hoop);
    plain.halfX = h.getSize()->getX() / 2;
    plain.halfY = h.getSize()->getY() / 2 + h.getVerticalOffset();
    double hoopSeconds = 0;
    double plainSeconds = 0;
    int64_t hoopInside = 0;
    int64_t plainInside = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        hoopInside = hoopPass(hoop);
        benchmark::DoNotOptimize(hoopInside);
        auto t1 = std::chrono::steady_clock::now();
        plainInside = plainPass(plain);
        benchmark::DoNotOptimize(plainInside);
        auto t2 = std::chrono::steady_clock::now();
        hoopSeconds += std::chrono::duration<double>(t1 - t0).count();
        plainSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    if (hoopInside != plainInside) {
        state.SkipWithError(
            ("the two tests disagree: " + std::to_string(hoopInside) + " " + std::to_string(plainInside)).c_str());
    }
    const double passes = static_cast<double>(state.iterations());
    state.counters["hoop_ns_per_test"] = hoopSeconds / passes / (kSide * kSide) * 1e9;
    state.counters["plain_ns_per_test"] = plainSeconds / passes / (kSide * kSide) * 1e9;
    state.counters["hoop_to_plain"] = hoopSeconds / plainSeconds;
}
BENCHMARK(BM_HoopInside)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
