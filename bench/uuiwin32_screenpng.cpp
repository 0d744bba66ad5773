// bench-deps: uuiwin32 display peg platform
// A screenshot of the program's 1124 x 735 window: what the UI thread spends on it (the copy of
// the frame as shown, handed to the screen writer's thread), against the whole write done on one
// thread (copy, PNG built and compressed, file renamed into place: what the UI thread spent
// before the writer had a thread of its own) and against a plain memcpy of the 32-bit frame, the
// peer, measured first. Times are the CPU time of the benchmark's thread, in ms
// ("ui_thread_ms", "x_memcpy", "x_whole_write").
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "display/headlessdisplay.h"
#include "peg/pegpng.h"
#include "support/framebench.h"
#include "support/iterations.h"
#include "uuiwin32/cpegwinscreen.h"
#include "uuiwin32/cscreenpngwriter.h"

namespace {

constexpr int32_t kWidth = 1124;
constexpr int32_t kHeight = 735;

double gCopyNs = 0;
double gWholeNs = 0;

std::string folder() {
    static const std::string made = [] {
        char name[] = "/tmp/bench_screenpng_XXXXXX";
        const char* dir = mkdtemp(name);
        return std::string(dir ? dir : "/tmp");
    }();
    return made;
}

// The window's screen: flat panels and gradients, with a noisy picture of 200 x 200.
struct Window {
    display::HeadlessDisplay display;
    UUIWin32::CPegWinScreen32Bit screen{peg::PegRectangle::sized(0, 0, kWidth, kHeight), display};
    Window() {
        uint32_t noise = 1;
        peg::PegColour* const* rows = screen.scanLines();
        for (int32_t y = 0; y < kHeight; ++y)
            for (int32_t x = 0; x < kWidth; ++x) {
                noise = noise * 1103515245u + 12345u;
                const bool panel = (x / 100 + y / 60) % 3 == 0;
                const bool picture = x >= 400 && x < 600 && y >= 200 && y < 400;
                rows[y][x] = picture ? noise >> 8 : panel ? 0x202020u : peg::rgb(x & 0xFF, y & 0xFF, 0x40);
            }
    }
};

void BM_PlainFrameCopy(benchmark::State& state) {
    std::vector<uint32_t> from(kWidth * kHeight, 0x123456), to(kWidth * kHeight);
    const double start = bench::threadCpuNs();
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), to.size() * sizeof(uint32_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    gCopyNs = (bench::threadCpuNs() - start) / static_cast<double>(state.iterations());
    state.counters["ms"] = gCopyNs / 1e6;
}
BENCHMARK(BM_PlainFrameCopy);

void BM_WholeWriteOnOneThread(benchmark::State& state) {
    Window window;
    const std::string path = folder() + "/whole.png";
    const double start = bench::threadCpuNs();
    for (auto _ : state) {
        const std::vector<uint32_t> pixels = UUIWin32::shownPixels(window.screen, window.screen.screenRect());
        benchmark::DoNotOptimize(peg::writePng(path, pixels.data(), kWidth, kHeight, kWidth,
                                               peg::PegRectangle::sized(0, 0, kWidth, kHeight)));
    }
    gWholeNs = (bench::threadCpuNs() - start) / static_cast<double>(state.iterations());
    state.counters["ms"] = gWholeNs / 1e6;
}
BENCHMARK(BM_WholeWriteOnOneThread)->Iterations(bench::iterations(20))->Unit(benchmark::kMillisecond);

void BM_ScreenPngOnTheUiThread(benchmark::State& state) {
    Window window;
    const std::string path = folder() + "/screen.png";
    double spent = 0;
    for (auto _ : state) {
        const double start = bench::threadCpuNs();
        UUIWin32::writeScreenPng(window.screen, window.screen.screenRect(), path);
        spent += bench::threadCpuNs() - start;
        // The write itself is the writer thread's; it is not the UI thread's time.
        state.PauseTiming();
        UUIWin32::CScreenPngWriter::instance().flush();
        state.ResumeTiming();
    }
    const double ns = spent / static_cast<double>(state.iterations());
    state.counters["ui_thread_ms"] = ns / 1e6;
    if (gCopyNs > 0) state.counters["x_memcpy"] = ns / gCopyNs;
    if (gWholeNs > 0) state.counters["x_whole_write"] = ns / gWholeNs;
}
BENCHMARK(BM_ScreenPngOnTheUiThread)->Iterations(bench::iterations(20))->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
