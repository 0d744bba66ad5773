// bench-deps: peg
// The kit's 32-bit screen on the headless 800 x 480 frame buffer: a full-screen fill, a
// full-screen opaque blit, 200 transparent 64 x 64 blits, 2,000 line segments and 500 framed
// and filled rectangles, each one frame per iteration ("fps", from the thread's CPU time), against a plain memcpy and
// std::fill of the same frame buffer measured first in the same run ("x_memcpy" and "x_fill"
// are the frame's time over theirs).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <cstring>
#include <vector>

#include "peg/l32screen.h"
#include "peg/pegthing.h"
#include "support/framebench.h"

namespace {

constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 480;
const peg::PegRectangle kScreen = peg::PegRectangle::sized(0, 0, kWidth, kHeight);

// CPU time of this thread: the figures hold on a loaded machine too.
double gFillNs = 0;

// A deterministic sequence of positions.
struct Sequence {
    // The fixed start value makes every run draw the same positions, so figures from different
    // runs compare the same work.
    uint32_t state = 12345;
    int32_t next(int32_t bound) {
        state = state * 1103515245u + 12345u;
        // The low bits of such a generator repeat after short periods, so the lowest eight are
        // dropped. The result lies in 0 to bound - 1, and bound must be positive. The first call
        // moves the state to 3554416254; shifted it is 13884438, and a bound of 800 gives 438.
        return static_cast<int32_t>((state >> 8) % static_cast<uint32_t>(bound));
    }
};

// Holds a screen and a root thing of the same size, so drawing through the root can reach the full
// frame. Each benchmark makes its own scene, and no drawing state passes from one to the next.
struct Scene {
    peg::L32Screen screen{kScreen};
    peg::PegThing root{kScreen};

    template <typename Draw>
    void frame(Draw&& draw) {
        // The whole screen is marked invalid before every frame, so each iteration repeats the
        // full drawing and not just the first one. The draw calls must stay between beginDraw and
        // endDraw.
        screen.invalidate(kScreen);
        screen.beginDraw(&root);
        draw(screen, &root);
        screen.endDraw();
    }
};

// Adds the fill ratio to what measureFrames reports. A frame of 250000 ns against a fill of 100000
// ns gives 2.5. The counter is left out when BM_PlainFill has not run before, as after a name
// filter.
template <typename Body>
void measure(benchmark::State& state, Body&& body) {
    const double ns = bench::measureFrames(state, body);
    if (gFillNs > 0) state.counters["x_fill"] = ns / gFillNs;
}

void BM_PlainMemcpy(benchmark::State& state) { bench::plainFrameCopy(state); }
BENCHMARK(BM_PlainMemcpy);

void BM_PlainFill(benchmark::State& state) {
    std::vector<uint32_t> to(kWidth * kHeight);
    uint32_t colour = 0;
    const double start = bench::threadCpuNs();
    for (auto _ : state) {
        // A new colour in every pass means that each fill writes different values.
        std::fill(to.begin(), to.end(), ++colour);
        benchmark::DoNotOptimize(to.data());
        // Makes the compiler treat the written pixels as read, so it can't drop the fill.
        benchmark::ClobberMemory();
    }
    gFillNs = (bench::threadCpuNs() - start) / static_cast<double>(state.iterations());
    // Nanoseconds per fill turned into fills per second: 200000 ns gives 5000.
    state.counters["fps"] = 1e9 / gFillNs;
}
BENCHMARK(BM_PlainFill);

void BM_FullScreenFill(benchmark::State& state) {
    Scene scene;
    uint32_t colour = 0;
    measure(state, [&] {
        scene.frame([&](peg::PegScreen& s, peg::PegThing* t) {
            // The increment comes first and the mask second, so the colour wraps within 24 bits
            // and the top byte stays 0.
            s.rectangle(t, kScreen, {0, ++colour & 0xFFFFFF, peg::kFillPlain}, 0);
        });
        benchmark::DoNotOptimize(scene.screen.frameBuffer());
    });
}
BENCHMARK(BM_FullScreenFill);

void BM_FullScreenOpaqueBlit(benchmark::State& state) {
    Scene scene;
    peg::PegBitmap* bitmap = scene.screen.createBitmap(kWidth, kHeight, false);
    // The picture is painted before timing. Each channel wraps every 256 pixels: x = 300, y = 10
    // gives 44, 10 and 54.
    for (int32_t y = 0; y < kHeight; ++y)
        for (int32_t x = 0; x < kWidth; ++x) bitmap->row32(y)[x] = peg::rgb(x & 0xFF, y & 0xFF, (x + y) & 0xFF);
    measure(state, [&] {
        scene.frame([&](peg::PegScreen& s, peg::PegThing* t) { s.bitmap(t, {0, 0}, bitmap); });
        benchmark::DoNotOptimize(scene.screen.frameBuffer());
    });
    scene.screen.freeBitmap(bitmap);
}
BENCHMARK(BM_FullScreenOpaqueBlit);

void BM_TransparentBlits200(benchmark::State& state) {
    Scene scene;
    peg::PegBitmap* bitmap = scene.screen.createBitmap(64, 64, true);
    // Only a disc of radius 30 around (32, 32) is painted; the corners keep what createBitmap left
    // there. In the middle row that is x from 3 to 61.
    for (int32_t y = 0; y < 64; ++y)
        for (int32_t x = 0; x < 64; ++x)
            if ((x - 32) * (x - 32) + (y - 32) * (y - 32) < 30 * 30) bitmap->row32(y)[x] = peg::rgb(x * 4, y * 4, 128);
    Sequence sequence;
    std::vector<peg::PegPoint> at(200);
    // Positions are drawn once, ahead of timing. The bounds 736 and 416 keep every 64 x 64 blit
    // wholly on the screen.
    for (auto& p : at) p = peg::PegPoint::of(sequence.next(kWidth - 64), sequence.next(kHeight - 64));
    measure(state, [&] {
        scene.frame([&](peg::PegScreen& s, peg::PegThing* t) {
            for (const auto& p : at) s.bitmap(t, p, bitmap);
        });
        benchmark::DoNotOptimize(scene.screen.frameBuffer());
    });
    scene.screen.freeBitmap(bitmap);
}
BENCHMARK(BM_TransparentBlits200);

void BM_LineSegments2000(benchmark::State& state) {
    Scene scene;
    Sequence sequence;
    std::vector<int32_t> ends(2000 * 4);
    // Four numbers make one segment, and the start must be drawn first because the end is an
    // offset from it. Offsets are 0 to 119 and the end is clamped to the last pixel: a start at
    // 750 with an offset of 100 ends at 799.
    for (size_t i = 0; i < ends.size(); i += 4) {
        ends[i] = sequence.next(kWidth);
        ends[i + 1] = sequence.next(kHeight);
        ends[i + 2] = std::min(ends[i] + sequence.next(120), kWidth - 1);
        ends[i + 3] = std::min(ends[i + 1] + sequence.next(120), kHeight - 1);
    }
    measure(state, [&] {
        scene.frame([&](peg::PegScreen& s, peg::PegThing* t) {
            for (size_t i = 0; i < ends.size(); i += 4)
                s.line(t, ends[i], ends[i + 1], ends[i + 2], ends[i + 3], {0x204080, 0, 0}, 1);
        });
        benchmark::DoNotOptimize(scene.screen.frameBuffer());
    });
}
BENCHMARK(BM_LineSegments2000);

void BM_FramedFilledRectangles500(benchmark::State& state) {
    Scene scene;
    Sequence sequence;
    std::vector<peg::PegRectangle> rects(500);
    // Widths are 20 to 99 and heights 12 to 59. With the left edge at most 699 and the top at most
    // 419, every rectangle fits on the screen.
    for (auto& r : rects)
        r = peg::PegRectangle::sized(sequence.next(kWidth - 100), sequence.next(kHeight - 60), 20 + sequence.next(80),
                                     12 + sequence.next(48));
    measure(state, [&] {
        scene.frame([&](peg::PegScreen& s, peg::PegThing* t) {
            for (const auto& r : rects) s.rectangle(t, r, {0x000000, 0xC0C0C0, peg::kFillPlain}, 1);
        });
        benchmark::DoNotOptimize(scene.screen.frameBuffer());
    });
}
BENCHMARK(BM_FramedFilledRectangles500);

}  // namespace

BENCHMARK_MAIN();
