/*
 * Draws the rectangle straight to the screen, placed in the thing's client area by the alignment.
 */
#include "uif/cuifcolorbitmapprovider.h"

#include "peg/pegkit.h"
#include "peg/pegscreen.h"
#include "peg/pegthing.h"

namespace UIF {

void CUIFColorBitmapProvider::drawMissing(peg::PegThing* thing) {
    peg::PegScreen* screen = peg::getPegScreen();
    if (!thing || !screen) return;
    const peg::PegRectangle& client = thing->clientRect();
    // Either size at 0 replaces both, 100x40 giving 94x34; a positive result is kept for later
    // draws, even in another area.
    if (width_ <= 0 || height_ <= 0) {
        width_ = peg::clampToInt16(int64_t{client.width()} - 6);
        height_ = peg::clampToInt16(int64_t{client.height()} - 6);
    }
    const peg::PegRectangle placed = alignment_.place(client, width_, height_, nullptr);
    screen->rectangle(thing, placed, {frame_.packed(), fill_.packed(), peg::kFillPlain}, 1);
}

}  // namespace UIF
