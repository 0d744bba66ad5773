#pragma once
// The screen's pixel loops in each form a processor may run, and the one form the screen uses.
// Every form draws the same pixels: a pixel of a picture is left out when it is the key, stored
// when its top byte is 0, left out at 255, and blended over what lies below otherwise.
#include <cstddef>
#include <cstdint>

#include "peg/pegrecords.h"

namespace peg {

// A colour that draws nothing (its top byte 255).
constexpr PegColour kDrawsNothing = 0xFF000000;

// Row y of a picture's rows (strides in pixels) is its row first + y, or its row rowIndex[first + y]
// when rows are shared; count pixels of each row are drawn. A form leaves out (nullptr) the loops
// it does no better than the narrower form it stands on.
struct BlitKernels {
    // 32-bit rows; when keyed the key's pixels are left as they are. Opaque: every other pixel is
    // known to have the top byte 0, so none is looked at for blending.
    void (*copyRows)(PegColour* out, size_t outStride, const PegColour* in, size_t inStride, int32_t rows,
                     int32_t count, bool keyed, PegColour key, bool opaque, const uint16_t* rowIndex, int32_t first);
    // Rows of indexes into a palette whose colours are all opaque; the key index (-1 none) leaves
    // its pixels as they are.
    void (*indexRows)(PegColour* out, size_t outStride, const uint8_t* in, size_t inStride, int32_t rows, int32_t count,
                      const PegColour* palette, int32_t key, const uint16_t* rowIndex, int32_t first);
    // Rows of one opaque colour.
    void (*fillRows)(PegColour* out, size_t outStride, int32_t rows, int32_t count, PegColour colour);
    // The sixteenths of an indexed picture drawn since its ticks began after which it is drawn
    // from 32-bit copies of its rows (PegRowCache) rather than looked up on each draw; 0 never.
    // One where the lookup is much slower than a copy; many whole draws where it is a little
    // slower, so that only pictures drawn over and over (a screen's tiles) pay for their copies.
    uint16_t copyAfter;
    // The sixteenths of it drawn within one pass as well before it is copied (0 none): where the
    // lookup is only a little slower, a picture drawn once a pass (a screen's background, its
    // panels) is drawn quicker from its indexes, a quarter of a copy's bytes, than from a copy.
    uint16_t copyInPass;
};

// Row y of the rows drawn, as BlitKernels reads them.
template <typename Pixel>
inline const Pixel* drawnRow(const Pixel* in, size_t inStride, const uint16_t* rowIndex, int32_t first, int32_t y) {
    const auto at = static_cast<size_t>(first + y);
    return in + (rowIndex ? size_t{rowIndex[at]} : at) * inStride;
}

// Rows of fewer than four pixels (a frame's edge, the strip between two things) filled a store a
// pixel, quicker in every form than its wide stores; false, filling nothing, for wider rows.
inline bool fillNarrowRows(PegColour* out, size_t outStride, int32_t rows, int32_t count, PegColour colour) {
    if (count == 1) {
        for (int32_t y = 0; y < rows; ++y, out += outStride) *out = colour;
        return true;
    }
    if (count >= 4) return false;
    for (int32_t y = 0; y < rows; ++y, out += outStride)
        for (int32_t x = 0; x < count; ++x) out[x] = colour;
    return true;
}

// The forms, each standing on the one before: plain C++; then on x86-64 AVX2, AVX-512F, and
// the byte permutes of AVX-512 VBMI.
enum class BlitPath : uint8_t { kPlain, kAvx2, kAvx512f, kVbmi };
constexpr BlitPath kBlitPaths[] = {BlitPath::kPlain, BlitPath::kAvx2, BlitPath::kAvx512f, BlitPath::kVbmi};

const char* blitPathName(BlitPath path);  // "plain", "avx2", "avx512f", "vbmi"
// Whether this processor runs the form.
bool blitPathRuns(BlitPath path);
// The form a setting of TQX_BLIT names, when the processor runs it; else the widest the processor
// runs, with an Error line on the standard error when the setting names none or one not run.
BlitPath blitPathOf(const char* setting);
// The form in use: blitPathOf TQX_BLIT, read once.
BlitPath blitPath();
// The form's loops in use. Its index loop is the quickest of its own and those of the forms it
// stands on, timed once per form on this processor (a gather may lose to the plain lookup).
const BlitKernels& blitKernels();
// The form's own loops, those it leaves out taken from the narrower form, none timed (tests).
BlitKernels formKernels(BlitPath path);
// Draws with the form from now on (tests and benches, between drawing passes); refused when the
// processor does not run it.
bool useBlitPath(BlitPath path);

extern const BlitKernels kPlainBlit;
#if defined(__x86_64__)
extern const BlitKernels kAvx2Blit;
extern const BlitKernels kAvx512fBlit;
extern const BlitKernels kVbmiBlit;
#endif

}  // namespace peg
