#pragma once
// Thin forwarders to the kit's one screen; each does nothing without a screen.
#include <cstdint>

#include "peg/pegrecords.h"

namespace UIF {

void pegBeginDraw(peg::PegThing* thing);
void pegEndDraw();
void screenDrawLine(peg::PegThing* thing, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                    const peg::PegColourSet& colour, int32_t width);
// The position holds x in the low and y in the high 16 bits.
void screenDrawBitmap(peg::PegThing* thing, uint32_t position, const peg::PegBitmap* bitmap, bool onTop);
void screenDrawBitmapEffect(peg::PegThing* thing, peg::PegPoint at, const peg::PegBitmap* bitmap, uint8_t effect);
// A screen exists and is wider than 500 pixels.
bool isLargeScreen();

}  // namespace UIF
