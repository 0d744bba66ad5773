// bench-deps: swc usp uspi pari npxi ffxi ffyi nbci asli ufyi umsi usci msgi thm thmi osswin32 ossi mmu framework
// One stitch of the sewing controller: the needle-side and the feed-side step
// of one command (coordinate distributor, command getter, axes; the actuator
// messages delivered to receivers on another thread; trace off), against the
// stitch command generation alone (the processor's next command of a zigzag)
// in the same run. "ratio" is the stitch's time over the generation's; the
// stitch's time is also printed in us (a turn lasts 50 ms at 1200 rpm).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "ffxi/cmsgffxsetworkfeedmm.h"
#include "ffyi/cmsgffysetworkfeedmm.h"
#include "msgi/imsgchannel.h"
#include "nbci/cmsgnbcsetneedlebarclutch.h"
#include "nbci/cmsgnbcskipstitch.h"
#include "npxi/cmsgnpxmovetopositionmm.h"
#include "npxi/cmsgnpxstatechanged.h"
#include "ffyi/cmsgffyworkfeedstatechanged.h"
#include "support/benchthreads.h"
#include "swc/cswcaxisserver.h"
#include "swc/cswcconfiguration.h"
#include "swc/cswccoorddistributor.h"
#include "swc/cswchelper.h"
#include "usp/caction.h"
#include "usp/ccombination.h"
#include "usp/cpattern.h"
#include "usp/cprocessor.h"
#include "usp/csegment.h"
#include "usp/uspregistration.h"
#include "../tests/machine/swc/stitchexecutionfakes.h"
#include "support/benchstats.h"
#include "support/iterations.h"

namespace {

// Sets both the length of the zigzag built in generator() and the number of commands generateAll()
// takes and averages over, so the two must stay the same value.
const auto kStitches = static_cast<int32_t>(bench::workload(20000));

// The stitch generation of the command generator alone.
USP::CProcessor* generator() {
    // Built once, at the first call, and kept for the program's life. generateAll() calls this
    // before it reads the clock, so building the zigzag never counts as generation time.
    static USP::CProcessor* instance = [] {
        USP::registerCreators();
        USP::CProcessor::setGlobalProcessingFlag(true);
        USP::CProcessor* p = USP::CProcessor::getInstance();
        MMU::CRcPtr<USP::AElement> combination(new USP::CCombination(0.0F, 0.0F));
        auto* pattern = new USP::CPattern(0.0F, 0.0F);
        combination->addChild(pattern);
        auto* segment = new USP::CSegment(0.0F, 0.0F);
        pattern->addChild(segment);
        // This action comes on top of the kStitches of the loop below, so the segment holds one
        // action more than generateAll() asks for commands.
        segment->addChild(new USP::CAction(0.0F, 0.0F, false));
        for (int32_t i = 0; i < kStitches; ++i)
            segment->addChild(new USP::CAction(i % 2 == 0 ? 2.0F : -2.0F, 1.0F, false));
        p->setUp(false);
        // A combination that is refused or cannot be processed ends the program here, so
        // generateAll() never times a processor without a pattern.
        if (!p->setCombination(combination) || !p->process(false)) std::abort();
        return p;
    }();
    return instance;
}

double generateAll() {
    USP::CProcessor* p = generator();
    // The processor is shared and keeps its place between calls, so each pass goes back to the
    // start, before the clock runs.
    p->rewind(-1, -1, -1);
    const auto start = std::chrono::steady_clock::now();
    for (int32_t i = 0; i < kStitches; ++i) {
        USP::RcCommandPtr command = p->getNextSplitCommand(false);
        if (command.isNull()) break;
        benchmark::DoNotOptimize(command.get());
    }
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / kStitches;
}

// Takes the actuators' requests on their own thread.
struct Actuators : NPXI::CMsgNPXMoveToPositionMm::CMsgNPXMoveToPositionMmReceiver,
                   FFYI::CMsgFFYSetWorkFeedMm::CMsgFFYSetWorkFeedMmReceiver,
                   FFXI::CMsgFFXSetWorkFeedMm::CMsgFFXSetWorkFeedMmReceiver,
                   NBCI::CMsgNBCSetNeedleBarClutch::CMsgNBCSetNeedleBarClutchReceiver,
                   NBCI::CMsgNBCSkipStitch::CMsgNBCSkipStitchReceiver {
    // Each handler only counts, which keeps the work on the actuators' thread down to little more
    // than the delivery itself.
    void onMsgNPXMoveToPositionMm(const NPXI::CMsgNPXMoveToPositionMm&) override { ++count; }
    void onMsgFFYSetWorkFeedMm(const FFYI::CMsgFFYSetWorkFeedMm&) override { ++count; }
    void onMsgFFXSetWorkFeedMm(const FFXI::CMsgFFXSetWorkFeedMm&) override { ++count; }
    void onMsgNBCSetNeedleBarClutch(const NBCI::CMsgNBCSetNeedleBarClutch&) override { ++count; }
    void onMsgNBCSkipStitch(const NBCI::CMsgNBCSkipStitch&) override { ++count; }
    std::atomic<int> count{0};
};

// The distributor works on the sewing thread and the receivers on the actuators' thread; each is
// made, and later destroyed, on its own thread through run().
struct Stitching {
    Stitching() : sewing("SWC", 9), actuators("ACT", 9) {
        processor.commands.clear();
        processor.last = swc_tests::StitchProcessor::command(2.0, 1.0);
        SWC::CSwcHelper::setUsp(&processor);
        actuators.run([this] {
            receivers = std::make_unique<Actuators>();
            // The needle positions of -2.0 and 2.0 and the feeds of 1.0 to 2.0 that stitch()
            // commands lie within the 4.5 and 5.0 either way announced here and below.
            NPXI::CMsgNPXStateChanged::CMsgNPXStateChangedSender().send(std::nullopt, {-90, 90, -4.5f, 4.5f, 0, 0.0f});
            FFYI::CMsgFFYWorkFeedStateChanged::CMsgFFYWorkFeedStateChangedSender().send(
                std::nullopt, std::nullopt, {-100, 100, -5.0f, 5.0f, 0, 0.0f});
        });
        sewing.run([this] {
            distributor = std::make_unique<SWC::CSwcCoordDistributor>(&controller, sewing.thread());
            distributor->startBehavior();
        });
    }
    // The distributor goes first, while the receivers still exist. Both must be reset here, as the
    // members' own destruction would run on the calling thread instead.
    ~Stitching() {
        sewing.run([this] { distributor.reset(); });
        actuators.run([this] { receivers.reset(); });
    }
    // The two steps of n stitches, the needle alternating.
    double stitch(int n) {
        double us = 0.0;
        // The lambda writes to the local us, so this relies on run() returning only once the work
        // is done.
        sewing.run([&] {
            // The clock is read on the sewing thread, so the hand-over to it is not timed, and
            // nothing in the loop waits for the actuators' thread to take its messages.
            const auto start = std::chrono::steady_clock::now();
            for (int i = 0; i < n; ++i) {
                // Needle and feed both change from one stitch to the next: i = 0 gives -2.0 and
                // 1.0, i = 1 gives 2.0 and 1.5, i = 2 gives -2.0 and 2.0, i = 3 gives 2.0 and 1.0.
                // The sequence repeats after six stitches.
                processor.last = swc_tests::StitchProcessor::command(i % 2 == 0 ? -2.0 : 2.0, 1.0 + (i % 3) * 0.5);
                // Both steps work on the one command set above; together they make up one stitch.
                distributor->notifyEnterRelativeCoordsWindow();
                distributor->notifyEnterAbsoluteCoordsWindow();
            }
            us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / n;
        });
        return us;
    }
    swc_tests::StitchProcessor processor;
    SWC::CSwcConfiguration configuration;
    // Holds pointers to the processor and the configuration, so it is declared after them and
    // destroyed before them.
    swc_tests::StitchController controller{&processor, &configuration};
    bench::WorkingThread sewing;
    bench::WorkingThread actuators;
    std::unique_ptr<Actuators> receivers;
    std::unique_ptr<SWC::CSwcCoordDistributor> distributor;
};

Stitching& stitching() {
    // Made at the first call, which must come after main has started the framework. It is
    // destroyed at program exit, when its destructor still hands work to both threads.
    static Stitching instance;
    return instance;
}

void BM_SwcStitch(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(stitching().stitch(100));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 100);
}
BENCHMARK(BM_SwcStitch)->Unit(benchmark::kMillisecond);

void BM_CommandGeneration(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(generateAll());
    // One iteration runs through the whole zigzag, so it counts kStitches items, against 100 for
    // the stitch benchmark.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kStitches);
}
BENCHMARK(BM_CommandGeneration)->Unit(benchmark::kMillisecond);

void reportRatio() {
    const auto count = static_cast<int>(bench::iterations(11));
    // The two sides do different amounts of work per round, but both return microseconds per item,
    // so their times compare directly.
    const bench::AlternatingRounds rounds = bench::alternate(
        count, [] { return stitching().stitch(2000); }, [] { return generateAll(); });
    std::printf(
        "Stitch steps %.3f us per stitch (%.4f %% of a 50 ms turn), command generation %.3f us per command "
        "(medians of %d alternating rounds); ratio %.2f (stitch / generation)\n",
        bench::median(rounds.first), bench::median(rounds.first) / 500.0, bench::median(rounds.second), count,
        bench::medianRatio(rounds.first, rounds.second));
}

}  // namespace

int main(int argc, char** argv) {
    bench::startFramework();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Runs whatever benchmark filter was given, so the processor and the threads may be made only
    // here.
    reportRatio();
    benchmark::Shutdown();
    return 0;
}
