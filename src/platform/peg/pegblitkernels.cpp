#include "peg/pegblitkernels.h"

namespace peg {

namespace {

// A form's loops, those it leaves out taken from the narrower form.
BlitKernels over(const BlitKernels& narrower, const BlitKernels& form) {
    return {form.copyRows ? form.copyRows : narrower.copyRows, form.indexRows ? form.indexRows : narrower.indexRows};
}

BlitKernels widest() {
#if defined(__x86_64__)
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi"))
        return over(kPlainBlit, kVbmiBlit);
#endif
    return kPlainBlit;
}

}  // namespace

const BlitKernels& blitKernels() {
    static const BlitKernels chosen = widest();
    return chosen;
}

}  // namespace peg
