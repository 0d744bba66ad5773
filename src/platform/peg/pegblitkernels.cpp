/*
 * Settles which form of the pixel loops the screen draws with and keeps that choice in one shared
 * InUse. The first use reads TQX_BLIT, checks it against the processor, stacks the tables of the
 * forms from plain upwards, and then swaps in whichever index loop proves quickest on a small
 * sample. Timings are kept per form, so returning to a form costs no new measurement. useBlitPath
 * overwrites the shared choice in place, so a reference already taken from blitKernels shows the
 * new loops.
 */
#include "peg/pegblitkernels.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <utility>
#include <vector>

namespace peg {

namespace {

// A form's loops, those it leaves out taken from the narrower form.
BlitKernels over(const BlitKernels& narrower, const BlitKernels& form) {
    // The two copy thresholds always come from the form itself: a 0 there is a setting (never,
    // none), not a gap to fill.
    return {form.copyRows ? form.copyRows : narrower.copyRows, form.indexRows ? form.indexRows : narrower.indexRows,
            form.fillRows ? form.fillRows : narrower.fillRows, form.copyAfter, form.copyInPass};
}

using IndexRows = decltype(BlitKernels::indexRows);

// The index loops of the form and of those it stands on, the form's own last.
std::vector<IndexRows> indexLoopsOf(BlitPath path) {
    std::vector<IndexRows> loops = {kPlainBlit.indexRows};
#if defined(__x86_64__)
    // Narrowest first, as in BlitPath: the comparison below relies on the enum's order, and
    // quickestIndexLoop on the form's own loop coming last.
    const std::pair<BlitPath, const BlitKernels*> forms[] = {
        {BlitPath::kAvx2, &kAvx2Blit}, {BlitPath::kAvx512f, &kAvx512fBlit}, {BlitPath::kVbmi, &kVbmiBlit}};
    for (const auto& [form, kernels] : forms)
        if (path >= form && kernels->indexRows) loops.push_back(kernels->indexRows);
#else
    (void)path;
#endif
    return loops;
}

// Rows of 256 colours in runs of 1 to 8 pixels, and rows to draw them in.
struct IndexSample {
    static constexpr int32_t kWidth = 512, kRows = 8;
    std::vector<uint8_t> indexes = std::vector<uint8_t>(size_t{kWidth} * kRows);
    std::array<PegColour, 256> palette{};
    std::vector<PegColour> out = std::vector<PegColour>(size_t{kWidth} * kRows);
    IndexSample() {
        // A fixed seed gives each loop and each start the same sample.
        uint32_t state = 12345;
        for (size_t at = 0; at < indexes.size();) {
            state = state * 1103515245u + 12345u;
            // Bits 8 to 10 give the length and bits 16 to 23 the index; the clamp ends the last
            // run exactly at the end of the buffer.
            const size_t run = std::min<size_t>(1 + (state >> 8) % 8, indexes.size() - at);
            std::fill_n(indexes.begin() + static_cast<std::ptrdiff_t>(at), run, static_cast<uint8_t>(state >> 16));
            at += run;
        }
        // The mask keeps the top byte 0, as index loops expect opaque colours: entry 255 would be
        // 0x010201FB and becomes 0x0201FB.
        for (size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<PegColour>(i * 0x010305u) & 0xFFFFFF;
    }
};

// Nanoseconds of the loop's best of a few draws of the sample, keyed and not.
double indexNs(IndexRows loop, IndexSample& s) {
    // The minimum is kept because interruptions and cold caches can only lengthen a round.
    double best = 1e300;
    for (int32_t round = 0; round < 5; ++round) {
        const auto from = std::chrono::steady_clock::now();
        for (const int32_t key : {-1, 7})
            loop(s.out.data(), IndexSample::kWidth, s.indexes.data(), IndexSample::kWidth, IndexSample::kRows,
                 IndexSample::kWidth, s.palette.data(), key, nullptr, 0);
        best =
            std::min(best, std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - from).count());
    }
    return best;
}

// The quickest index loop of the form, timed once per form.
IndexRows quickestIndexLoop(BlitPath path) {
    // A null slot means not yet timed; loop refers to the slot itself, so assigning to it stores
    // the choice.
    static std::array<IndexRows, std::size(kBlitPaths)> chosen{};
    IndexRows& loop = chosen[static_cast<size_t>(path)];
    if (loop) return loop;
    const std::vector<IndexRows> loops = indexLoopsOf(path);
    loop = loops.back();
    if (loops.size() > 1) {
        IndexSample sample;
        double best = indexNs(loop, sample);
        // The last loop is already timed. A narrower one must be strictly quicker, so a tie keeps
        // the form's own.
        for (size_t i = 0; i + 1 < loops.size(); ++i)
            if (const double ns = indexNs(loops[i], sample); ns < best) {
                best = ns;
                loop = loops[i];
            }
    }
    return loop;
}

// The path must be one this processor runs, since timing executes its loops.
BlitKernels kernelsOf(BlitPath path) {
    BlitKernels kernels = formKernels(path);
    kernels.indexRows = quickestIndexLoop(path);
    return kernels;
}

// kBlitPaths runs from narrow to wide, so the last form that runs is the widest; plain always
// does.
BlitPath widestPath() {
    BlitPath widest = BlitPath::kPlain;
    for (const BlitPath path : kBlitPaths)
        if (blitPathRuns(path)) widest = path;
    return widest;
}

}  // namespace

BlitPath blitPathOf(const char* name) {
    const BlitPath widest = widestPath();
    // Unset and empty both mean no preference, so neither prints an error.
    if (name == nullptr || *name == '\0') return widest;
    for (const BlitPath path : kBlitPaths) {
        // The match is exact and case-sensitive: "AVX2" falls through to the names-no-form
        // message.
        if (std::strcmp(name, blitPathName(path)) != 0) continue;
        if (blitPathRuns(path)) return path;
        std::fprintf(stderr, "Error: TQX_BLIT=%s: this processor does not run it; drawing with %s\n", name,
                     blitPathName(widest));
        return widest;
    }
    std::fprintf(stderr, "Error: TQX_BLIT=%s names no form (plain, avx2, avx512f, vbmi); drawing with %s\n", name,
                 blitPathName(widest));
    return widest;
}

namespace {

struct InUse {
    BlitPath path;
    BlitKernels kernels;
};

InUse& inUse() {
    // Initialised once, even with several threads calling. The first caller also pays for the
    // timing, and nothing called in here may itself call inUse.
    static InUse use = [] {
        const BlitPath path = blitPathOf(std::getenv("TQX_BLIT"));
        return InUse{path, kernelsOf(path)};
    }();
    return use;
}

}  // namespace

const char* blitPathName(BlitPath path) {
    switch (path) {
        case BlitPath::kAvx2:
            return "avx2";
        case BlitPath::kAvx512f:
            return "avx512f";
        case BlitPath::kVbmi:
            return "vbmi";
        default:
            return "plain";
    }
}

bool blitPathRuns(BlitPath path) {
#if defined(__x86_64__)
    switch (path) {
        case BlitPath::kAvx2:
            return __builtin_cpu_supports("avx2");
        case BlitPath::kAvx512f:
            return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("avx512f");
        case BlitPath::kVbmi:
            // The wider forms also require what the narrower ones need, because they borrow their
            // loops and time them.
            return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("avx512f") &&
                   __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi");
        default:
            return true;
    }
#else
    return path == BlitPath::kPlain;
#endif
}

BlitPath blitPath() { return inUse().path; }

const BlitKernels& blitKernels() { return inUse().kernels; }

BlitKernels formKernels(BlitPath path) {
    BlitKernels kernels = kPlainBlit;
#if defined(__x86_64__)
    // Each step builds on the last, so kVbmi ends with the copy and fill loops of AVX-512F and its
    // own index loop and thresholds.
    if (path >= BlitPath::kAvx2) kernels = over(kernels, kAvx2Blit);
    if (path >= BlitPath::kAvx512f) kernels = over(kernels, kAvx512fBlit);
    if (path >= BlitPath::kVbmi) kernels = over(kernels, kVbmiBlit);
#endif
    return kernels;
}

// A refusal leaves the form in use unchanged; a form not used before is timed here.
bool useBlitPath(BlitPath path) {
    if (!blitPathRuns(path)) return false;
    inUse() = {path, kernelsOf(path)};
    return true;
}

}  // namespace peg
