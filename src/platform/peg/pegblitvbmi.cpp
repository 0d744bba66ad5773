// The pixel loops by byte permutes of AVX-512 VBMI: indexes 64 at a time.
#if defined(__x86_64__)
#include <immintrin.h>

#include "peg/pegblitkernels.h"

namespace peg {

namespace vbmiblit {
namespace {

// The byte permutes of indexRows: byte j of a channel's table is byte c of entry j of two vectors
// of the palette (the upper half of the next two); pixel j of the k-th 16 takes blue and green,
// then red, of index 16k + j.
struct WidePermutes {
    alignas(64) uint8_t pick[3][64] = {};
    alignas(64) uint8_t blueGreen[4][64] = {};
    alignas(64) uint8_t red[4][64] = {};
    constexpr WidePermutes() {
        for (int32_t j = 0; j < 64; ++j) {
            for (int32_t c = 0; c < 3; ++c) pick[c][j] = static_cast<uint8_t>(4 * (j % 32) + c);
            for (int32_t k = 0; k < 4; ++k) {
                const int32_t pixel = 16 * k + j / 4;
                const int32_t part = j % 4;
                blueGreen[k][j] = static_cast<uint8_t>(part == 0 ? pixel : part == 1 ? 64 + pixel : 0);
                red[k][j] = static_cast<uint8_t>(part == 2 ? 64 + pixel : j);
            }
        }
    }
};
constexpr WidePermutes kWidePermutes;

// Rows of indexes of an opaque palette, 64 at a time by byte permutes: the palette's blue, green
// and red bytes in four vectors each, looked up by the index's low seven bits and chosen by its
// eighth, then put together as pixels; a key (-1 none) leaves its pixels as they are. Row y of the
// indexes is in's row first + y, or its row rowIndex[first + y] when rows are shared.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void indexRows(PegColour* out, size_t outStride,
                                                                      const uint8_t* in, size_t inStride, int32_t rows,
                                                                      int32_t count, const PegColour* palette,
                                                                      int32_t key, const uint16_t* rowIndex,
                                                                      int32_t first) {
    __m512i table[3][4];
    for (int32_t c = 0; c < 3; ++c) {
        const __m512i select = _mm512_load_si512(kWidePermutes.pick[c]);
        for (int32_t q = 0; q < 4; ++q) {
            const PegColour* entries = palette + 64 * q;
            const __m512i low =
                _mm512_permutex2var_epi8(_mm512_loadu_si512(entries), select, _mm512_loadu_si512(entries + 16));
            const __m512i high =
                _mm512_permutex2var_epi8(_mm512_loadu_si512(entries + 32), select, _mm512_loadu_si512(entries + 48));
            table[c][q] = _mm512_mask_blend_epi8(0xFFFFFFFF00000000ull, low, high);
        }
    }
    __m512i joinBlueGreen[4];
    __m512i joinRed[4];
    for (int32_t k = 0; k < 4; ++k) {
        joinBlueGreen[k] = _mm512_load_si512(kWidePermutes.blueGreen[k]);
        joinRed[k] = _mm512_load_si512(kWidePermutes.red[k]);
    }
    const __mmask64 colourBytes = 0x7777777777777777ull;
    const __m512i keyBytes = _mm512_set1_epi8(static_cast<char>(key));
    for (int32_t y = 0; y < rows; ++y, out += outStride) {
        const uint8_t* row = drawnRow(in, inStride, rowIndex, first, y);
        for (int32_t x = 0; x < count; x += 64) {
            const int32_t left = count - x;
            const __mmask64 valid = left >= 64 ? ~__mmask64{0} : (__mmask64{1} << left) - 1;
            const __m512i indexes = _mm512_maskz_loadu_epi8(valid, row + x);
            const __mmask64 high = _mm512_movepi8_mask(indexes);
            __m512i channel[3];
            for (int32_t c = 0; c < 3; ++c)
                channel[c] = _mm512_mask_blend_epi8(high, _mm512_permutex2var_epi8(table[c][0], indexes, table[c][1]),
                                                    _mm512_permutex2var_epi8(table[c][2], indexes, table[c][3]));
            const __mmask64 drawn = key >= 0 ? valid & _mm512_cmpneq_epi8_mask(indexes, keyBytes) : valid;
            for (int32_t k = 0; k < 4 && 16 * k < left; ++k) {
                const __m512i blueGreenBytes = _mm512_permutex2var_epi8(channel[0], joinBlueGreen[k], channel[1]);
                const __m512i pixels =
                    _mm512_maskz_permutex2var_epi8(colourBytes, blueGreenBytes, joinRed[k], channel[2]);
                _mm512_mask_storeu_epi32(out + x + 16 * k, static_cast<__mmask16>(drawn >> (16 * k)), pixels);
            }
        }
    }
}

}  // namespace
}  // namespace vbmiblit

// Its lookup is some 15 % slower than a copy drawn from the processor's caches: a copy's making
// (its pages and one lookup) pays after some 32 draws of the picture, and only for pictures drawn
// twice or more a pass (tiles, buttons), whose copies stay in those caches.
const BlitKernels kVbmiBlit = {nullptr, vbmiblit::indexRows, nullptr, 32 * 16, 2 * 16};

}  // namespace peg
#endif
