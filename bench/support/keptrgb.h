#pragma once
// Pictures back in 32 bits, as they were before compactBitmap kept them as indexes: the screen
// benchmarks draw the same screen with its pictures indexed and kept 32-bit, side by side.
#include <cstddef>
#include <cstdint>

#include "peg/pegbitmappool.h"
#include "peg/pegconstants.h"
#include "peg/pegcolour.h"
#include "peg/pegrecords.h"
#include "uif/cuifloadablebitmapprovider.h"

namespace bench {

// The indexed picture expanded into 32-bit pixels of every row, its opacity known as compactBitmap
// knows it of a 32-bit picture.
inline void keepRgb(peg::PegBitmap* bm) {
    if (bm == nullptr || bm->bitsPerPixel != 8 || !(bm->flags & peg::kBitmapOwnPalette) || !bm->palette) return;
    auto* pixels = static_cast<peg::PegColour*>(
        peg::allocateBitmapMemory(size_t{bm->width} * bm->height * sizeof(peg::PegColour)));
    if (pixels == nullptr) return;
    for (int32_t y = 0; y < bm->height; ++y)
        for (int32_t x = 0; x < bm->width; ++x) pixels[size_t{bm->width} * y + x] = bm->palette[bm->row8(y)[x]];
    if (bm->flags & peg::kBitmapHasTransparentColour) bm->transparentColour = bm->palette[bm->transparentColour];
    bm->paletteAlpha = peg::opaquePalette(bm->palette) ? peg::PegBitmap::PaletteAlpha::kOpaque
                                                       : peg::PegBitmap::PaletteAlpha::kBlended;
    peg::freeBitmapMemory(bm->pixels);
    bm->pixels = reinterpret_cast<uint8_t*>(pixels);
    bm->palette = nullptr;
    bm->rowIndex = nullptr;
    bm->bitsPerPixel = 32;
    bm->flags &= static_cast<uint8_t>(~peg::kBitmapOwnPalette);
}

// Every decoded picture of the listed loadable providers back in 32 bits; answers how many.
inline int32_t keepListedPicturesRgb() {
    int32_t count = 0;
    for (UIF::CUIFLoadableBitmapProvider* p = UIF::CUIFLoadableBitmapProvider::front(); p; p = p->next()) {
        peg::PegBitmap* bm = p->decodedBitmap();
        if (bm == nullptr || bm->bitsPerPixel != 8) continue;
        keepRgb(bm);
        ++count;
    }
    return count;
}

}  // namespace bench
