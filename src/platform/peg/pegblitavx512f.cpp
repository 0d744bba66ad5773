// The pixel loops in AVX-512F: sixteen pixels at a time, the last ones by mask; indexes looked up
// by dword permutes of the palette held in sixteen vectors.
#if defined(__x86_64__)
#include <immintrin.h>

#include "peg/pegblitkernels.h"
#include "peg/pegcolour.h"

namespace peg {

namespace avx512fblit {
namespace {

// Lets the marked functions use these instructions whatever the rest of the build targets;
// blitPathRuns tests for the same two features.
#define TQX_AVX512F __attribute__((target("avx2,avx512f")))

// Mask of the first left lanes: 5 gives 0x1F, 16 or more gives all sixteen. The test also keeps
// the shift below the width of 1u, beyond which it is undefined.
TQX_AVX512F inline __mmask16 firstOf(int32_t left) {
    return left >= 16 ? static_cast<__mmask16>(0xFFFF) : static_cast<__mmask16>((1u << left) - 1);
}

TQX_AVX512F void copyRows(PegColour* out, size_t outStride, const PegColour* in, size_t inStride, int32_t rows,
                          int32_t count, bool keyed, PegColour key, bool opaque, const uint16_t* rowIndex,
                          int32_t first) {
    const __m512i tops = _mm512_set1_epi32(static_cast<int>(0xFF000000u));
    const __m512i keys = _mm512_set1_epi32(static_cast<int>(key));
    for (int32_t y = 0; y < rows; ++y, out += outStride) {
        const PegColour* row = drawnRow(in, inStride, rowIndex, first, y);
        for (int32_t x = 0; x < count; x += 16) {
            const __mmask16 valid = firstOf(count - x);
            // Lanes outside the mask are neither read nor able to fault, so a short tail never
            // touches memory past the row.
            const __m512i pixels = _mm512_maskz_loadu_epi32(valid, row + x);
            const __mmask16 drawn = keyed ? _mm512_mask_cmpneq_epi32_mask(valid, pixels, keys) : valid;
            // Only drawn lanes are tested, so a key with a non-zero top byte doesn't force the
            // slow path. One drawn pixel with such a byte sends the whole group through drawPixel.
            if (!opaque && _mm512_mask_test_epi32_mask(drawn, pixels, tops) != 0) {
                for (int32_t k = 0; k < 16; ++k)
                    if (drawn & (1u << k)) drawPixel(out + x + k, row[x + k]);
                continue;
            }
            _mm512_mask_storeu_epi32(out + x, drawn, pixels);
        }
    }
}

TQX_AVX512F void indexRows(PegColour* out, size_t outStride, const uint8_t* in, size_t inStride, int32_t rows,
                           int32_t count, const PegColour* palette, int32_t key, const uint16_t* rowIndex,
                           int32_t first) {
    __m512i entries[16];
    // Reads all 256 palette entries up front, whatever indexes the rows hold.
    for (int32_t q = 0; q < 16; ++q) entries[q] = _mm512_loadu_si512(palette + 16 * q);
    const __m512i keys = _mm512_set1_epi32(key);
    for (int32_t y = 0; y < rows; ++y, out += outStride) {
        const uint8_t* row = drawnRow(in, inStride, rowIndex, first, y);
        for (int32_t x = 0; x < count; x += 16) {
            const int32_t left = count - x;
            __m128i bytes;
            if (left >= 16) {
                bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
            } else {
                // AVX-512F has no byte-masked load, and a plain one would read past the row. The
                // zero padding is looked up as entry 0, but valid keeps it off the screen.
                alignas(16) uint8_t rest[16] = {};
                for (int32_t k = 0; k < left; ++k) rest[k] = row[x + k];
                bytes = _mm_load_si128(reinterpret_cast<const __m128i*>(rest));
            }
            const __m512i indexes = _mm512_maskz_cvtepu8_epi32(0xFFFF, bytes);
            // Bits 0-4 choose within a pair of vectors, bits 5, 6 and 7 the pair.
            __m512i pairs[8];
            // Pair p holds entries 32p to 32p + 31. Index 200 is 6 * 32 + 8: lane 8 of pair 6,
            // which the blends then carry through pairs[3] and pairs[1] to the result.
            for (int32_t p = 0; p < 8; ++p)
                pairs[p] = _mm512_permutex2var_epi32(entries[2 * p], indexes, entries[2 * p + 1]);
            const __mmask16 bit5 = _mm512_test_epi32_mask(indexes, _mm512_set1_epi32(32));
            const __mmask16 bit6 = _mm512_test_epi32_mask(indexes, _mm512_set1_epi32(64));
            const __mmask16 bit7 = _mm512_test_epi32_mask(indexes, _mm512_set1_epi32(128));
            // Halving in place works because p ascends: slot p is written only once its old value
            // has been read.
            for (int32_t p = 0; p < 4; ++p) pairs[p] = _mm512_mask_blend_epi32(bit5, pairs[2 * p], pairs[2 * p + 1]);
            for (int32_t p = 0; p < 2; ++p) pairs[p] = _mm512_mask_blend_epi32(bit6, pairs[2 * p], pairs[2 * p + 1]);
            const __m512i pixels = _mm512_mask_blend_epi32(bit7, pairs[0], pairs[1]);
            const __mmask16 valid = firstOf(left);
            // The key is matched on the index, not the colour, so another index with the same
            // colour is still drawn.
            const __mmask16 drawn = key >= 0 ? _mm512_mask_cmpneq_epi32_mask(valid, indexes, keys) : valid;
            _mm512_mask_storeu_epi32(out + x, drawn, pixels);
        }
    }
}

TQX_AVX512F void fillRows(PegColour* out, size_t outStride, int32_t rows, int32_t count, PegColour colour) {
    if (fillNarrowRows(out, outStride, rows, count, colour)) return;
    const __m512i pixels = _mm512_set1_epi32(static_cast<int>(colour));
    for (int32_t y = 0; y < rows; ++y, out += outStride) {
        int32_t x = 0;
        for (; x + 16 <= count; x += 16) _mm512_storeu_si512(out + x, pixels);
        // For a count of 20, one whole store and then a mask of four lanes.
        if (x < count) _mm512_mask_storeu_epi32(out + x, firstOf(count - x), pixels);
    }
}

#undef TQX_AVX512F

}  // namespace
}  // namespace avx512fblit

// No loop is left out, so formKernels takes nothing from AVX2 here; kVbmiBlit in turn borrows
// copyRows and fillRows from this table.
const BlitKernels kAvx512fBlit = {avx512fblit::copyRows, avx512fblit::indexRows, avx512fblit::fillRows, 1, 0};

}  // namespace peg
#endif
