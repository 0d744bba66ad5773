#pragma once
// The screen's pixel loops in each form a processor may run, and the one form the screen uses.
// Every form draws the same pixels: a pixel of a picture is left out when it is the key, stored
// when its top byte is 0, left out at 255, and blended over what lies below otherwise.
#include <cstddef>
#include <cstdint>

#include "peg/pegrecords.h"

namespace peg {

// Row y of a picture's rows (strides in pixels) is its row first + y, or its row rowIndex[first + y]
// when rows are shared; count pixels of each row are drawn.
struct BlitKernels {
    // 32-bit rows; when keyed the key's pixels are left as they are.
    void (*copyRows)(PegColour* out, size_t outStride, const PegColour* in, size_t inStride, int32_t rows,
                     int32_t count, bool keyed, PegColour key, const uint16_t* rowIndex, int32_t first);
    // Rows of indexes into a palette whose colours are all opaque; the key index (-1 none) leaves
    // its pixels as they are.
    void (*indexRows)(PegColour* out, size_t outStride, const uint8_t* in, size_t inStride, int32_t rows, int32_t count,
                      const PegColour* palette, int32_t key, const uint16_t* rowIndex, int32_t first);
};

// The form the screen draws with: the widest the processor runs.
const BlitKernels& blitKernels();

// The forms: plain C++, and byte permutes of AVX-512 VBMI (x86-64 only).
extern const BlitKernels kPlainBlit;
#if defined(__x86_64__)
extern const BlitKernels kVbmiBlit;
#endif

}  // namespace peg
