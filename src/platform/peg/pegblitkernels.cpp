#include "peg/pegblitkernels.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace peg {

namespace {

// A form's loops, those it leaves out taken from the narrower form.
BlitKernels over(const BlitKernels& narrower, const BlitKernels& form) {
    return {form.copyRows ? form.copyRows : narrower.copyRows, form.indexRows ? form.indexRows : narrower.indexRows,
            form.fillRows ? form.fillRows : narrower.fillRows, form.copiesIndexes};
}

BlitKernels kernelsOf(BlitPath path) {
    BlitKernels kernels = kPlainBlit;
#if defined(__x86_64__)
    if (path >= BlitPath::kAvx2) kernels = over(kernels, kAvx2Blit);
    if (path >= BlitPath::kAvx512f) kernels = over(kernels, kAvx512fBlit);
    if (path >= BlitPath::kVbmi) kernels = over(kernels, kVbmiBlit);
#else
    (void)path;
#endif
    return kernels;
}

BlitPath widestPath() {
    BlitPath widest = BlitPath::kPlain;
    for (const BlitPath path : kBlitPaths)
        if (blitPathRuns(path)) widest = path;
    return widest;
}

}  // namespace

BlitPath blitPathOf(const char* name) {
    const BlitPath widest = widestPath();
    if (name == nullptr || *name == '\0') return widest;
    for (const BlitPath path : kBlitPaths) {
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

bool useBlitPath(BlitPath path) {
    if (!blitPathRuns(path)) return false;
    inUse() = {path, kernelsOf(path)};
    return true;
}

}  // namespace peg
