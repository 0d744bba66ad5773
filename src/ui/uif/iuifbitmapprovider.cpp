/*
 * Places a provider's bitmap in an area and draws it once with the effect of its style, or repeats
 * it as tiles.
 */
#include "uif/iuifbitmapprovider.h"

#include "peg/pegthing.h"
#include "uif/uifscreen.h"

namespace UIF {

void IUIFBitmapProvider::draw(peg::PegThing* thing, const CUIFAlignment& alignment, int32_t style,
                              const peg::PegRectangle& area, peg::PegRectangle* remaining) {
    const peg::PegBitmap* bitmap = pegBitmap();
    if (!bitmap) {
        // Without a bitmap, remaining is left as the caller set it.
        drawMissing(thing);
        return;
    }
    const peg::PegRectangle placed = alignment.place(area, bitmap->width, bitmap->height, remaining);
    if (style == kStyleTiled) {
        // A zero width or height would keep the loops below from ever advancing.
        if (!thing || bitmap->width == 0 || bitmap->height == 0) return;
        const peg::PegRectangle& clip = thing->clipRect();
        // Tiles start at the area's corner, not at the aligned place, and run to the clip edge:
        // from left 10 with width 32 and clip right 100, columns start at 10, 42 and 74.
        for (int32_t y = area.top; y <= clip.bottom; y += bitmap->height)
            for (int32_t x = area.left; x <= clip.right; x += bitmap->width)
                screenDrawBitmap(thing, peg::PegPoint::of(x, y).packed(), bitmap, false);
        return;
    }
    const uint8_t effect = style == kStyleShadowed ? peg::kEffectDropShadow
                           : style == kStyleGreyed ? peg::kEffectGreyed
                                                   : peg::kEffectNone;
    screenDrawBitmapEffect(thing, {placed.left, placed.top}, bitmap, effect);
}

}  // namespace UIF
