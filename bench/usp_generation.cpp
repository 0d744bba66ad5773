// Commands drawn from a processed zigzag combination of 100,000 stitches
// through the processor's split command road, against copying the same
// number of precomputed command-sized records. After the benchmarks both run
// in alternating rounds; the absolute rate and the ratio of their median
// times are printed (copy time / generation time; 1 would be as fast).
// bench-deps: usp pari osswin32
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "ossi/iosservicemgr.h"
#include "osswin32/cosservicemgr.h"
#include "usp/caction.h"
#include "usp/ccombination.h"
#include "usp/cpattern.h"
#include "usp/cprocessor.h"
#include "usp/csegment.h"
#include "usp/uspregistration.h"
#include "support/benchmain.h"
#include "support/benchstats.h"
#include "support/iterations.h"

namespace {

using USP::AElement;
using USP::CProcessor;
using USP::RcCommandPtr;

const auto kStitches = static_cast<int32_t>(bench::workload(100000));

// The fields a stitch command carries, as a plain record.
struct Record {
    double absoluteX;
    double relativeX;
    double ffx;
    double ffy;
    double angle1;
    double angle2;
    double lowerX;
    double upperX;
    float balance[2];
    float distortion[2];
    int32_t type;
    int32_t breakCode;
    int32_t counter;
    int32_t repeat;
    bool flags[6];
};

CProcessor* processor() {
    static CProcessor* instance = [] {
        OSSI::IOSServiceMGR::setInstance(new OSSWin32::COSServiceMGR());
        USP::registerCreators();
        CProcessor::setGlobalProcessingFlag(true);
        CProcessor* p = CProcessor::getInstance();
        MMU::CRcPtr<AElement> combination(new USP::CCombination(0.0F, 0.0F));
        auto* pattern = new USP::CPattern(0.0F, 0.0F);
        combination->addChild(pattern);
        auto* segment = new USP::CSegment(0.0F, 0.0F);
        pattern->addChild(segment);
        segment->addChild(new USP::CAction(0.0F, 0.0F, false));
        for (int32_t i = 0; i < kStitches; ++i) {
            segment->addChild(new USP::CAction(i % 2 == 0 ? 2.0F : -2.0F, 0.4F, false));
        }
        p->setUp(false);
        if (!p->setCombination(combination) || !p->process(false)) std::abort();
        return p;
    }();
    return instance;
}

// One pass over the combination; answers the number of commands.
int64_t drawAll() {
    CProcessor* p = processor();
    p->rewind(-1, -1, -1);
    int64_t count = 0;
    for (int32_t i = 0; i < kStitches; ++i) {
        RcCommandPtr command = p->getNextSplitCommand(false);
        if (command.isNull()) break;
        benchmark::DoNotOptimize(command.get());
        ++count;
    }
    return count;
}

const std::vector<Record>& records() {
    static std::vector<Record> source(kStitches, Record{});
    return source;
}

void copyAll(std::vector<Record>& target) {
    const std::vector<Record>& source = records();
    for (size_t i = 0; i < source.size(); ++i) target[i] = source[i];
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
}

void BM_SplitCommands(benchmark::State& state) {
    processor();  // the combination is built and processed before the timing
    int64_t total = 0;
    for (auto _ : state) total += drawAll();
    state.SetItemsProcessed(total);
}
BENCHMARK(BM_SplitCommands)->Unit(benchmark::kMillisecond);

void BM_CopyRecords(benchmark::State& state) {
    std::vector<Record> target(kStitches);
    for (auto _ : state) copyAll(target);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kStitches);
}
BENCHMARK(BM_CopyRecords)->Unit(benchmark::kMillisecond);

void reportRatio() {
    const auto kRounds = static_cast<int>(bench::iterations(11));
    std::vector<Record> target(kStitches);
    int64_t drawn = 0;
    const bench::AlternatingRounds rounds = bench::alternate(
        kRounds, [&] { return bench::timeRound([&] { drawn = drawAll(); }); },
        [&] { return bench::timeRound([&] { copyAll(target); }); });
    std::printf(
        "Split commands of a %d-stitch zigzag, %d alternating rounds: %lld commands in %.3f ms (%.2f M commands/s), "
        "record copy %.3f ms (medians); ratio %.4f of the copy (median of the rounds)\n",
        kStitches, kRounds, static_cast<long long>(drawn), bench::median(rounds.first),
        drawn / bench::median(rounds.first) / 1000.0, bench::median(rounds.second),
        bench::medianRatio(rounds.second, rounds.first));
}

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarksThen(argc, argv, reportRatio); }
