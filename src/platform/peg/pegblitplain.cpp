// The pixel loops in plain C++, for every processor.
#include <algorithm>
#include <cstring>

#include "peg/pegblitkernels.h"
#include "peg/pegcolour.h"

namespace peg {

namespace plainblit {
namespace {

// Opaque runs are copied in chunks that stay in the cache between test and copy; a keyed chunk
// without blending selects pixel by pixel, without a branch.
constexpr int32_t kChunk = 256;

template <bool kKeyed>
void copyRow(PegColour* __restrict out, const PegColour* __restrict in, int32_t count, PegColour key, bool opaque) {
    if (opaque) {  // nothing to test: the row in one pass
        if (kKeyed)
            for (int32_t k = 0; k < count; ++k) out[k] = in[k] == key ? out[k] : in[k];
        else
            std::memcpy(out, in, static_cast<size_t>(count) * sizeof(PegColour));
        return;
    }
    for (int32_t i = 0; i < count; i += kChunk) {
        const int32_t n = std::min(kChunk, count - i);
        const PegColour* __restrict from = in + i;
        PegColour* __restrict to = out + i;
        uint32_t tops = 0;
        for (int32_t k = 0; k < n; ++k) tops |= kKeyed && from[k] == key ? 0 : from[k];  // the key's are left
        if ((tops >> 24) != 0) {
            for (int32_t k = 0; k < n; ++k)
                if (!kKeyed || from[k] != key) drawPixel(to + k, from[k]);
        } else if (kKeyed) {
            for (int32_t k = 0; k < n; ++k) to[k] = from[k] == key ? to[k] : from[k];
        } else {
            std::memcpy(to, from, static_cast<size_t>(n) * sizeof(PegColour));
        }
    }
}

void copyRows(PegColour* out, size_t outStride, const PegColour* in, size_t inStride, int32_t rows, int32_t count,
              bool keyed, PegColour key, bool opaque, const uint16_t* rowIndex, int32_t first) {
    for (int32_t y = 0; y < rows; ++y, out += outStride) {
        const PegColour* row = drawnRow(in, inStride, rowIndex, first, y);
        if (keyed)
            copyRow<true>(out, row, count, key, opaque);
        else
            copyRow<false>(out, row, count, key, opaque);
    }
}

// Indexes of an opaque palette straight into the screen, four at a time.
void indexRun(PegColour* __restrict out, const uint8_t* __restrict in, int32_t count,
              const PegColour* __restrict palette) {
    int32_t k = 0;
    for (; k + 4 <= count; k += 4) {
        uint32_t four;
        std::memcpy(&four, in + k, sizeof four);
        out[k] = palette[four & 0xFF];
        out[k + 1] = palette[(four >> 8) & 0xFF];
        out[k + 2] = palette[(four >> 16) & 0xFF];
        out[k + 3] = palette[four >> 24];
    }
    for (; k < count; ++k) out[k] = palette[in[k]];
}

// The same by runs: each run up to the next key, looked up whole, then the key's run skipped.
void keyedIndexRuns(PegColour* out, const uint8_t* in, int32_t count, const PegColour* palette, uint8_t key) {
    int32_t k = 0;
    while (k < count) {
        const auto* found = static_cast<const uint8_t*>(std::memchr(in + k, key, static_cast<size_t>(count - k)));
        const int32_t end = found ? static_cast<int32_t>(found - in) : count;
        indexRun(out + k, in + k, end - k, palette);
        k = end;
        while (k < count && in[k] == key) ++k;
    }
}

void indexRows(PegColour* out, size_t outStride, const uint8_t* in, size_t inStride, int32_t rows, int32_t count,
               const PegColour* palette, int32_t key, const uint16_t* rowIndex, int32_t first) {
    for (int32_t y = 0; y < rows; ++y, out += outStride) {
        const uint8_t* row = drawnRow(in, inStride, rowIndex, first, y);
        if (key >= 0)
            keyedIndexRuns(out, row, count, palette, static_cast<uint8_t>(key));
        else
            indexRun(out, row, count, palette);
    }
}

void fillRows(PegColour* out, size_t outStride, int32_t rows, int32_t count, PegColour colour) {
    if (fillNarrowRows(out, outStride, rows, count, colour)) return;
    for (int32_t y = 0; y < rows; ++y, out += outStride) std::fill(out, out + count, colour);
}

}  // namespace
}  // namespace plainblit

const BlitKernels kPlainBlit = {plainblit::copyRows, plainblit::indexRows, plainblit::fillRows, 1, 0};

}  // namespace peg
