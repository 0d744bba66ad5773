// bench-deps: uicsimkelto2 uicsim uif peg mmu ossi osswin32 framework tcsi msgi
// A full redraw of the 1124 x 735 simulation frame (its background, knobs, switches, help panel,
// sewing surface, lamps and the empty machine screen panel) on the kit's 32-bit screen, one frame
// per iteration ("fps", from the drawing thread's CPU time), against a plain memcpy of the same
// frame buffer measured first in the same run ("x_memcpy" is the frame's time over the copy's);
// then the redraw of one key's place on it, against the same copy.
// The frame's models are receivers, so the frame is built and drawn on a working thread.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "peg/l32screen.h"
#include "peg/pegkit.h"
#include "peg/pegmessagequeue.h"
#include "peg/pegpresentationmanager.h"
#include "support/benchthreads.h"
#include "support/framebench.h"
#include "uicsim/cuisimulation.h"
#include "uicsimkelto2/cuiwinsimulation.h"

namespace {

constexpr int32_t kWidth = UICSimKelto2::CUIWinSimulation::kWidth;
constexpr int32_t kHeight = UICSimKelto2::CUIWinSimulation::kHeight;
const peg::PegRectangle kFrame = peg::PegRectangle::sized(0, 0, kWidth, kHeight);

void BM_PlainMemcpyOfTheFrame(benchmark::State& state) {
    std::vector<uint32_t> from(static_cast<size_t>(kWidth) * kHeight, 0x123456), to(from.size());
    bench::frameCopyNs = 0;
    bench::frameCopyNs = bench::measureFrames(state, [&] {
        std::memcpy(to.data(), from.data(), to.size() * sizeof(uint32_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    });
}
BENCHMARK(BM_PlainMemcpyOfTheFrame);

// Builds and draws the frame, then redraws the part of it given once per iteration.
void redrawOnTheFrame(benchmark::State& state, const peg::PegRectangle& part) {
    bench::startFramework();
    bench::WorkingThread ui("WinThread", 21);
    ui.run([&] {
        peg::L32Screen screen{kFrame};
        peg::PegMessageQueue queue;
        peg::PegPresentationManager manager{kFrame};
        peg::setPegScreen(&screen);
        peg::setPegMessageQueue(&queue);
        peg::setPresentationManager(&manager);
        auto* simulation = new UICSim::CUISimulation();
        simulation->create();
        auto* window = new UICSimKelto2::CUIWinSimulation(simulation);
        window->buildWindow();
        screen.invalidate(kFrame);
        manager.draw();
        // Pixels of the frame as the program's own picture of a headless run shows it: the power
        // button, the red arrow, a switch, the help panel and the green dot.
        if (bench::showsRealScreen(state, screen.frameBuffer(), screen.stride(),
                                   {{1096, 27, 0xC02818},
                                    {36, 450, 0xD02818},
                                    {320, 549, 0x30A040},
                                    {700, 700, 0xFFFFFF},
                                    {440, 656, 0x00FF00}})) {
            bench::measureFrames(state, [&] {
                screen.invalidate(part);
                manager.draw();
                benchmark::DoNotOptimize(screen.frameBuffer());
            });
        }
        while (peg::PegThing* child = manager.firstChild()) peg::PegThing::destroy(child);
        delete window;
        delete simulation;
        peg::setPresentationManager(nullptr);
        peg::setPegMessageQueue(nullptr);
        peg::setPegScreen(nullptr);
    });
}

void BM_FullRedrawOfTheFrame(benchmark::State& state) { redrawOnTheFrame(state, kFrame); }
BENCHMARK(BM_FullRedrawOfTheFrame);

// The place of a key beside the machine's screen ("Help"), as its press and release redraw it.
void BM_RedrawOfAKeyOnTheFrame(benchmark::State& state) {
    redrawOnTheFrame(state, peg::PegRectangle::sized(943, 221, 55, 46));
}
BENCHMARK(BM_RedrawOfAKeyOnTheFrame);

}  // namespace

BENCHMARK_MAIN();
