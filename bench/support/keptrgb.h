#pragma once
// Pictures back in 32 bits, as they were before compactBitmap kept them as indexes: the screen
// benchmarks draw the same screen with its pictures indexed and kept 32-bit, side by side.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "peg/pegbitmappool.h"
#include "peg/pegconstants.h"
#include "peg/pegcolour.h"
#include "peg/pegrecords.h"
#include "uif/cuifloadablebitmapprovider.h"

namespace bench {

// The indexed picture's 32-bit form: its pixels of every row in new memory, its opacity known as
// compactBitmap knows it of a 32-bit picture; none (no pixels) when it has no palette of its own
// or the memory is short.
inline peg::PegBitmap rgbFormOf(const peg::PegBitmap& bm) {
    if (bm.bitsPerPixel != 8 || !(bm.flags & peg::kBitmapOwnPalette) || !bm.palette) return {};
    auto* pixels =
        static_cast<peg::PegColour*>(peg::allocateBitmapMemory(size_t{bm.width} * bm.height * sizeof(peg::PegColour)));
    if (pixels == nullptr) return {};
    for (int32_t y = 0; y < bm.height; ++y)
        for (int32_t x = 0; x < bm.width; ++x) pixels[size_t{bm.width} * y + x] = bm.palette[bm.row8(y)[x]];
    peg::PegBitmap rgb = bm;
    if (bm.flags & peg::kBitmapHasTransparentColour) rgb.transparentColour = bm.palette[bm.transparentColour];
    rgb.paletteAlpha =
        peg::opaquePalette(bm.palette) ? peg::PegBitmap::PaletteAlpha::kOpaque : peg::PegBitmap::PaletteAlpha::kBlended;
    rgb.pixels = reinterpret_cast<uint8_t*>(pixels);
    rgb.palette = nullptr;
    rgb.rowIndex = nullptr;
    rgb.bitsPerPixel = 32;
    rgb.flags &= static_cast<uint8_t>(~peg::kBitmapOwnPalette);
    return rgb;
}

// The indexed picture expanded into 32-bit pixels of every row (rgbFormOf), its indexes freed.
inline void keepRgb(peg::PegBitmap* bm) {
    if (bm == nullptr) return;
    const peg::PegBitmap rgb = rgbFormOf(*bm);
    if (rgb.pixels == nullptr) return;
    peg::freeBitmapMemory(bm->pixels);
    *bm = rgb;
}

// The decoded indexed pictures of the listed loadable providers.
inline std::vector<peg::PegBitmap*> listedIndexedPictures() {
    std::vector<peg::PegBitmap*> pictures;
    for (UIF::CUIFLoadableBitmapProvider* p = UIF::CUIFLoadableBitmapProvider::front(); p; p = p->next())
        if (peg::PegBitmap* bm = p->decodedBitmap(); bm != nullptr && bm->bitsPerPixel == 8) pictures.push_back(bm);
    return pictures;
}

// Indexed pictures drawn in either form, switched between frames: as they are, or in their 32-bit
// form (rgbFormOf), made once; they are left indexed, the 32-bit pixels freed, at the end. Both
// forms of a screen are then timed in the same run, frame after frame.
class BothForms {
public:
    explicit BothForms(const std::vector<peg::PegBitmap*>& pictures) {
        for (peg::PegBitmap* bm : pictures)
            if (const peg::PegBitmap rgb = rgbFormOf(*bm); rgb.pixels != nullptr) forms_.push_back({bm, *bm, rgb});
    }
    BothForms(const BothForms&) = delete;
    BothForms& operator=(const BothForms&) = delete;
    ~BothForms() {
        useIndexed();
        for (const Forms& f : forms_) peg::freeBitmapMemory(f.rgb.pixels);
    }
    size_t size() const { return forms_.size(); }
    void useRgb() {
        for (const Forms& f : forms_) *f.picture = f.rgb;
    }
    void useIndexed() {
        for (const Forms& f : forms_) *f.picture = f.indexed;
    }

private:
    struct Forms {
        peg::PegBitmap* picture;
        peg::PegBitmap indexed;
        peg::PegBitmap rgb;
    };
    std::vector<Forms> forms_;
};

}  // namespace bench
