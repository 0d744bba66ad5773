// Exporting a 10,000-stitch snapshot as EXP: the generator's record stream
// (carried moves, jumps, colour changes, padding, tie-off and end) for both
// files, then the monochrome bytes written through a streamer into memory,
// against a plain loop that writes the same stitch records from the same
// integers into a byte string. After the benchmarks both run in alternating
// rounds and the ratio of their median times is printed (generator time /
// plain time; 1 would be as fast).
// bench-deps: usp msbi seri pari mmu osswin32
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "msbi/csewcombinationstitches.h"
#include "msbi/csewpatternstitches.h"
#include "msbi/csewsegmentstitches.h"
#include "ossi/iosservicemgr.h"
#include "osswin32/cosservicemgr.h"
#include "seri/cbinarybufferwriter.h"
#include "seri/cobj2bytestream.h"
#include "usp/cswcexpgenerator.h"
#include "support/benchmain.h"
#include "support/benchstats.h"

namespace {

constexpr int kStitches = 10000;
constexpr int kSegments = 10;

struct Step {
    int32_t x;
    int32_t y;
};

// A zigzag of 5 mm at 0.4 mm per stitch, in ten segments.
const std::vector<Step>& steps() {
    static const std::vector<Step> all = [] {
        std::vector<Step> v;
        for (int i = 0; i < kStitches; ++i) v.push_back({i % 2 == 0 ? 5000 : -5000, 400});
        return v;
    }();
    return all;
}

MSBI::CSewCombinationStitches& snapshot() {
    static MSBI::CSewCombinationStitches* s = [] {
        auto* c = new MSBI::CSewCombinationStitches();
        c->setName("02Zigzag");
        MSBI::CSewPatternStitches* pattern = c->addPattern(0, 1, nullptr);
        const int perSegment = kStitches / kSegments;
        for (int seg = 0; seg < kSegments; ++seg) {
            MSBI::CSewSegmentStitches* segment = pattern->addSegment(static_cast<uint16_t>(seg));
            for (int i = 0; i < perSegment; ++i) {
                const Step& st = steps()[static_cast<size_t>(seg * perSegment + i)];
                segment->addStitch(st.x, st.y, 0, 0, false, true);
            }
        }
        return c;
    }();
    return *s;
}

std::size_t exportSnapshot() {
    static USP::CSwcExpGenerator multi;
    static USP::CSwcExpGenerator mono;
    multi.clear();
    mono.clear();
    USP::CSwcExpGenerator::generate(snapshot(), 1, 1, multi, mono, true);
    std::string file;
    SERI::CBinaryBufferWriter writer(&file, nullptr, 0x7FFFFFFF);
    SERI::CObj2ByteStream streamer(&writer, nullptr);
    mono.write(streamer);
    writer.flush();
    return file.size();
}

// The same stitch records from the same integers, with the carried remainders.
std::size_t plainLoop() {
    std::string file;
    file.reserve(2 * kStitches + 16);
    int32_t rx = 0;
    int32_t ry = 0;
    for (const Step& st : steps()) {
        int32_t dx = st.x + rx;
        rx = dx % 100;
        dx /= 100;
        int32_t dy = -st.y + ry;
        ry = dy % 100;
        dy /= 100;
        file.push_back(static_cast<char>(static_cast<int8_t>(dx)));
        file.push_back(static_cast<char>(static_cast<int8_t>(dy)));
    }
    file.push_back(static_cast<char>(0x80));
    file.push_back(static_cast<char>(0x81));
    return file.size();
}

void BM_ExpExport(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(exportSnapshot());
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kStitches);
}
BENCHMARK(BM_ExpExport)->Unit(benchmark::kMicrosecond);

void BM_PlainRecordLoop(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(plainLoop());
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kStitches);
}
BENCHMARK(BM_PlainRecordLoop)->Unit(benchmark::kMicrosecond);

void reportRatio() {
    constexpr int kRounds = 21;
    const bench::AlternatingRounds rounds = bench::alternate(
        kRounds, [] { return bench::timeRound<std::micro>([] { benchmark::DoNotOptimize(exportSnapshot()); }, 20); },
        [] { return bench::timeRound<std::micro>([] { benchmark::DoNotOptimize(plainLoop()); }, 20); });
    std::printf(
        "EXP export of %d stitches, %d alternating rounds: export %.1f us, plain loop %.1f us (medians); "
        "export_to_plain %.2f (median of the rounds)\n",
        kStitches, kRounds, bench::median(rounds.first), bench::median(rounds.second),
        bench::medianRatio(rounds.first, rounds.second));
}

}  // namespace

int main(int argc, char** argv) {
    OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR());
    return bench::runBenchmarksThen(argc, argv, reportRatio);
}
