#pragma once
// Screen benchmarks registered once per form of the pixel loops the processor runs (TQX_BLIT's
// forms): each run draws with its form forced, named in its label, and leaves the form in use
// as it found it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "peg/pegblitkernels.h"

namespace bench {

// The body of a benchmark run with the form forced.
using BlitPathBody = std::function<void(benchmark::State&, peg::BlitPath)>;

// Per form the processor runs, in the order of the forms, one benchmark "<name>/<form>" per
// variant, in the order given; a form this processor does not run is told and left out.
// Answers the benchmarks registered, for their settings.
inline std::vector<benchmark::internal::Benchmark*> registerPerBlitPath(
    std::vector<std::pair<std::string, BlitPathBody>> variants) {
    std::vector<benchmark::internal::Benchmark*> registered;
    for (const peg::BlitPath path : peg::kBlitPaths) {
        const std::string form = peg::blitPathName(path);
        if (!peg::blitPathRuns(path)) {
            std::printf("form %s: not run by this processor, left out\n", form.c_str());
            continue;
        }
        for (const auto& variant : variants) {
            auto run = [path, body = variant.second](benchmark::State& state) {
                const peg::BlitPath before = peg::blitPath();
                peg::useBlitPath(path);
                state.SetLabel(peg::blitPathName(path));
                body(state, path);
                peg::useBlitPath(before);
            };
            registered.push_back(benchmark::RegisterBenchmark((variant.first + "/" + form).c_str(), run));
        }
    }
    return registered;
}

// Per form the pair "<rgbName>/<form>", the screen's pictures kept 32-bit, then "<indexedName>/<form>",
// the pictures as the providers keep them. frameNs(state, rgb) draws the screen and answers the
// frame's time (0 when it did not measure); the indexed run also draws the 32-bit form, frame
// about with its own, and sets "x_rgb", the 32-bit frames' time over its own (measureFramesAgainst).
inline std::vector<benchmark::internal::Benchmark*> registerRgbAndIndexedPerBlitPath(
    const std::string& rgbName, const std::string& indexedName,
    const std::function<double(benchmark::State&, bool)>& frameNs) {
    return registerPerBlitPath(
        {{rgbName, [frameNs](benchmark::State& state, peg::BlitPath) { frameNs(state, true); }},
         {indexedName, [frameNs](benchmark::State& state, peg::BlitPath) { frameNs(state, false); }}});
}

}  // namespace bench
