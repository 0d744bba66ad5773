#include "uif/uifscreen.h"

#include "peg/pegkit.h"
#include "peg/pegscreen.h"

namespace UIF {

void pegBeginDraw(peg::PegThing* thing) {
    if (peg::PegScreen* screen = peg::getPegScreen()) screen->beginDraw(thing);
}

void pegEndDraw() {
    if (peg::PegScreen* screen = peg::getPegScreen()) screen->endDraw();
}

void screenDrawLine(peg::PegThing* thing, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                    const peg::PegColourSet& colour, int32_t width) {
    if (peg::PegScreen* screen = peg::getPegScreen()) screen->line(thing, x1, y1, x2, y2, colour, width);
}

void screenDrawBitmap(peg::PegThing* thing, uint32_t position, const peg::PegBitmap* bitmap, bool onTop) {
    if (peg::PegScreen* screen = peg::getPegScreen())
        screen->bitmap(thing, peg::PegPoint::fromPacked(position), bitmap, onTop);
}

void screenDrawBitmapEffect(peg::PegThing* thing, peg::PegPoint at, const peg::PegBitmap* bitmap, uint8_t effect) {
    if (peg::PegScreen* screen = peg::getPegScreen()) screen->bitmapEffect(thing, at, bitmap, effect);
}

bool isLargeScreen() {
    peg::PegScreen* screen = peg::getPegScreen();
    return screen && screen->horizontalResolution() > 500;
}

}  // namespace UIF
