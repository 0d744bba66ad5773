// Commands of a processed zigzag combination of 100,000 stitches pulled
// through the processor facade (command supplier, regular generator with its
// history, conversion to dual-layered commands) against the processor's own
// split command road over the same combination. After the benchmarks both run
// in alternating rounds; the ratio of their median times is printed (facade
// time / processor time: the overhead of the supplier chain).
// bench-deps: usp uspi pari osswin32
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "support/benchthreads.h"
#include "usp/caction.h"
#include "usp/ccombination.h"
#include "usp/cpattern.h"
#include "usp/cprocessor.h"
#include "usp/csegment.h"
#include "usp/cuniversalsewingprocessor.h"
#include "usp/cuniversalsewingprocessormgr.h"
#include "usp/cuspduallayeredcommand.h"
#include "usp/cuspmanager.h"
#include "usp/uspregistration.h"
#include "support/benchmain.h"
#include "support/benchstats.h"
#include "support/iterations.h"

namespace {

using USP::AElement;
using USP::CProcessor;
using USP::RcCommandPtr;
using USPI::RcDualLayeredCommandPtr;

const auto kStitches = static_cast<int32_t>(bench::workload(100000));

struct Setup {
    USP::CUniversalSewingProcessorMGR* manager = nullptr;
    USPI::IUniversalSewingProcessor* usp = nullptr;
    CProcessor* processor = nullptr;
};

// The facade is made on a working thread (its stitch manager receives there);
// the loops run on the benchmark's thread, as nothing in them is thread-bound.
const Setup& setup() {
    static bench::WorkingThread* swc = nullptr;
    static Setup made = [] {
        bench::startFramework();
        swc = new bench::WorkingThread("SWC", 25);
        Setup s;
        swc->run([&s] {
            USP::registerCreators();
            CProcessor::setGlobalProcessingFlag(true);
            s.manager = new USP::CUniversalSewingProcessorMGR();
            s.usp = s.manager->getProcessor();
            s.usp->setCombinationAndReset(false);
            s.processor = USP::CUspManager::instance()->getProcessor();
            MMU::CRcPtr<AElement> combination(new USP::CCombination(0.0F, 0.0F));
            auto* pattern = new USP::CPattern(0.0F, 0.0F);
            combination->addChild(pattern);
            auto* segment = new USP::CSegment(0.0F, 0.0F);
            pattern->addChild(segment);
            segment->addChild(new USP::CAction(0.0F, 0.0F, false));
            for (int32_t i = 0; i < kStitches; ++i) {
                segment->addChild(new USP::CAction(i % 2 == 0 ? 2.0F : -2.0F, 0.4F, false));
            }
            if (!s.processor->setCombination(combination) || !s.processor->process(false)) std::abort();
            s.usp->refreshRegularCommandList();
        });
        return s;
    }();
    return made;
}

// One pass through the processor alone; answers the number of commands.
int64_t drawFromProcessor() {
    CProcessor* p = setup().processor;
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

// One pass through the facade; answers the number of commands.
int64_t drawThroughFacade() {
    const Setup& s = setup();
    s.processor->rewind(-1, -1, -1);
    RcDualLayeredCommandPtr current =
        s.usp->createUspDualLayeredCommand(USPI::IUspDualLayeredCommand::eSewDualLayered, 0.0, 0.0, 0.0, 0.0);
    int64_t count = 0;
    for (int32_t i = 0; i < kStitches; ++i) {
        current = s.usp->getNextUspDualLayeredCommand(current);
        benchmark::DoNotOptimize(current.get());
        ++count;
    }
    return count;
}

void BM_ProcessorSplitCommands(benchmark::State& state) {
    int64_t total = 0;
    for (auto _ : state) total += drawFromProcessor();
    state.SetItemsProcessed(total);
}
BENCHMARK(BM_ProcessorSplitCommands)->Unit(benchmark::kMillisecond);

void BM_FacadeDualLayeredCommands(benchmark::State& state) {
    int64_t total = 0;
    for (auto _ : state) total += drawThroughFacade();
    state.SetItemsProcessed(total);
}
BENCHMARK(BM_FacadeDualLayeredCommands)->Unit(benchmark::kMillisecond);

void reportRatio() {
    const auto kRounds = static_cast<int>(bench::iterations(11));
    int64_t drawn = 0;
    const bench::AlternatingRounds rounds = bench::alternate(
        kRounds, [&] { return bench::timeRound([&] { drawn = drawThroughFacade(); }); },
        [] { return bench::timeRound([] { drawFromProcessor(); }); });
    std::printf(
        "Commands of a %d-stitch zigzag, %d alternating rounds: %lld through the facade in %.3f ms "
        "(%.2f M commands/s), processor alone %.3f ms (medians); facade/processor ratio %.3f (median of the "
        "rounds)\n",
        kStitches, kRounds, static_cast<long long>(drawn), bench::median(rounds.first),
        drawn / bench::median(rounds.first) / 1000.0, bench::median(rounds.second),
        bench::medianRatio(rounds.first, rounds.second));
}

}  // namespace

int main(int argc, char** argv) { return bench::runBenchmarksThen(argc, argv, reportRatio); }
