// The pixel loops in AVX2: eight pixels at a time, indexes looked up by gathers.
#if defined(__x86_64__)
#include <immintrin.h>

#include "peg/pegblitkernels.h"
#include "peg/pegcolour.h"

namespace peg {

namespace avx2blit {
namespace {

#define TQX_AVX2 __attribute__((target("avx2")))

// One pixel as every form draws it.
inline void drawOne(PegColour* out, PegColour c, bool keyed, PegColour key) {
    if (!keyed || c != key) drawPixel(out, c);
}

// One row of pixels as they are, in the loop itself rather than a call of memcpy for each row.
TQX_AVX2 inline void copyRow(PegColour* out, const PegColour* row, int32_t count) {
    if (count < 8) {
        const __m256i valid = _mm256_cmpgt_epi32(_mm256_set1_epi32(count), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
        _mm256_maskstore_epi32(reinterpret_cast<int*>(out), valid,
                               _mm256_maskload_epi32(reinterpret_cast<const int*>(row), valid));
        return;
    }
    // The first eight as they fall, then stores on the screen's 32-byte lines, none split across
    // two cache lines; the last eight overlapping.
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out), _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row)));
    int32_t x = static_cast<int32_t>((32 - (reinterpret_cast<uintptr_t>(out) & 31)) & 31) / 4;
    if (x == 0) x = 8;
    for (; x + 8 <= count; x += 8)
        _mm256_store_si256(reinterpret_cast<__m256i*>(out + x),
                           _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + x)));
    if (x < count)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + count - 8),  // the rest, overlapping
                            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + count - 8)));
}

TQX_AVX2 void copyRows(PegColour* out, size_t outStride, const PegColour* in, size_t inStride, int32_t rows,
                       int32_t count, bool keyed, PegColour key, bool opaque, const uint16_t* rowIndex, int32_t first) {
    const __m256i tops = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256i keys = _mm256_set1_epi32(static_cast<int>(key));
    for (int32_t y = 0; y < rows; ++y, out += outStride) {
        const PegColour* row = drawnRow(in, inStride, rowIndex, first, y);
        if (opaque && !keyed) {  // nothing to test or leave: the row in one pass
            copyRow(out, row, count);
            continue;
        }
        int32_t x = 0;
        for (; x + 8 <= count; x += 8) {
            const __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + x));
            auto* to = reinterpret_cast<__m256i*>(out + x);
            // The key's pixels are left, whatever their top byte.
            const __m256i left = keyed ? _mm256_cmpeq_epi32(pixels, keys) : _mm256_setzero_si256();
            if (!opaque && !_mm256_testz_si256(_mm256_andnot_si256(left, pixels), tops)) {
                for (int32_t k = 0; k < 8; ++k) drawOne(out + x + k, row[x + k], keyed, key);
            } else if (keyed) {
                _mm256_storeu_si256(to, _mm256_blendv_epi8(pixels, _mm256_loadu_si256(to), left));
            } else {
                _mm256_storeu_si256(to, pixels);
            }
        }
        for (; x < count; ++x) drawOne(out + x, row[x], keyed, key);
    }
}

// Rows of indexes of an opaque palette, eight at a time by gathers from the palette; the key's
// pixels (-1 none) are left as they are.
TQX_AVX2 void indexRows(PegColour* out, size_t outStride, const uint8_t* in, size_t inStride, int32_t rows,
                        int32_t count, const PegColour* palette, int32_t key, const uint16_t* rowIndex, int32_t first) {
    const auto* entries = reinterpret_cast<const int*>(palette);
    const __m256i keys = _mm256_set1_epi32(key);
    for (int32_t y = 0; y < rows; ++y, out += outStride) {
        const uint8_t* row = drawnRow(in, inStride, rowIndex, first, y);
        int32_t x = 0;
        for (; x + 8 <= count; x += 8) {
            const __m256i indexes = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + x)));
            const __m256i pixels = _mm256_i32gather_epi32(entries, indexes, 4);
            auto* to = reinterpret_cast<__m256i*>(out + x);
            if (key >= 0)
                _mm256_storeu_si256(
                    to, _mm256_blendv_epi8(pixels, _mm256_loadu_si256(to), _mm256_cmpeq_epi32(indexes, keys)));
            else
                _mm256_storeu_si256(to, pixels);
        }
        for (; x < count; ++x)
            if (int32_t{row[x]} != key) out[x] = palette[row[x]];
    }
}

TQX_AVX2 void fillRows(PegColour* out, size_t outStride, int32_t rows, int32_t count, PegColour colour) {
    if (fillNarrowRows(out, outStride, rows, count, colour)) return;
    const __m256i pixels = _mm256_set1_epi32(static_cast<int>(colour));
    for (int32_t y = 0; y < rows; ++y, out += outStride) {
        if (count < 8) {
            for (int32_t x = 0; x < count; ++x) out[x] = colour;
            continue;
        }
        for (int32_t x = 0; x + 8 <= count; x += 8) _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), pixels);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + count - 8), pixels);  // the rest, overlapping
    }
}

#undef TQX_AVX2

}  // namespace
}  // namespace avx2blit

const BlitKernels kAvx2Blit = {avx2blit::copyRows, avx2blit::indexRows, avx2blit::fillRows, 1, 0};

}  // namespace peg
#endif
