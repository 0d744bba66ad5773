#pragma once
// Figures of the screen benchmarks: frames per second from the CPU time of the benchmark's
// thread, and each frame's time over a plain memcpy of the 800 x 480 frame buffer, the peer,
// measured first in the same run; and the check that the screen drawn is the real one.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <initializer_list>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace bench {

inline double threadCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

// The time of one copy of the frame buffer, once plainFrameCopy has run.
inline double frameCopyNs = 0;

// Runs the body once per iteration and sets "fps" and, once the copy was measured,
// "x_memcpy"; answers the time of one run in nanoseconds.
template <typename Body>
double measureFrames(benchmark::State& state, Body&& body) {
    const double start = threadCpuNs();
    for (auto _ : state) body();
    const double ns = (threadCpuNs() - start) / static_cast<double>(state.iterations());
    state.counters["fps"] = 1e9 / ns;
    if (frameCopyNs > 0) state.counters["x_memcpy"] = ns / frameCopyNs;
    return ns;
}

// Runs the peer's and the body's frame alternately, one of each per iteration, the body's first
// every other iteration, each timed by the thread's CPU clock: "fps" of the body's frames and
// counter ratioName the peer's time over the body's. A load that comes and goes (another core's
// build, the memory it takes) falls on both alike. Answers the body's time of one frame.
template <typename Peer, typename Body>
double measureFramesAgainst(benchmark::State& state, const char* ratioName, Peer&& peer, Body&& body) {
    double peerNs = 0, bodyNs = 0;
    bool bodyFirst = false;
    for (auto _ : state) {
        const double start = threadCpuNs();
        if (bodyFirst)
            body();
        else
            peer();
        const double middle = threadCpuNs();
        if (bodyFirst)
            peer();
        else
            body();
        const double end = threadCpuNs();
        (bodyFirst ? bodyNs : peerNs) += middle - start;
        (bodyFirst ? peerNs : bodyNs) += end - middle;
        bodyFirst = !bodyFirst;
    }
    const double ns = bodyNs / static_cast<double>(state.iterations());
    state.counters["fps"] = 1e9 / ns;
    if (frameCopyNs > 0) state.counters["x_memcpy"] = ns / frameCopyNs;
    if (bodyNs > 0) state.counters[ratioName] = peerNs / bodyNs;
    return ns;
}

// The peer: a plain memcpy of an 800 x 480 frame of 32-bit pixels.
inline void plainFrameCopy(benchmark::State& state) {
    std::vector<uint32_t> from(800 * 480, 0x123456), to(800 * 480);
    frameCopyNs = 0;
    frameCopyNs = measureFrames(state, [&] {
        std::memcpy(to.data(), from.data(), to.size() * sizeof(uint32_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    });
}

// A pixel of the real screen, as its pictures and texts draw it (0x00RRGGBB).
struct KnownPixel {
    int32_t x;
    int32_t y;
    uint32_t colour;
};

// Whether the frame shows the known pixels; otherwise the benchmark is stopped with the first pixel
// that differs, before it times an empty or wrong screen.
inline bool showsRealScreen(benchmark::State& state, const uint32_t* frame, int32_t stride,
                            std::initializer_list<KnownPixel> pixels) {
    for (const KnownPixel& p : pixels) {
        const uint32_t found = frame[p.y * stride + p.x] & 0xFFFFFF;
        if (found == p.colour) continue;
        char text[160];
        std::snprintf(text, sizeof text,
                      "not the real screen: pixel (%d, %d) is %06X, not %06X (are the UI's archives in "
                      "AppData of the current folder?)",
                      p.x, p.y, found, p.colour);
        state.SkipWithError(text);
        return false;
    }
    return true;
}

// Turns a list one page, forward until it cannot go on, then back until it cannot, and so on.
template <class List>
void turnPage(List* list, bool& forward) {
    if (forward ? !list->canScrollForward() : !list->canScrollBack()) forward = !forward;
    if (forward)
        list->scrollForward();
    else
        list->scrollBack();
}

}  // namespace bench
