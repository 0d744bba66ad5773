/*
 * Copies the colour bytes of an area's pixels into a buffer with no padding between rows.
 */
#include "peg/l24screen.h"

namespace peg {

L24Screen::L24Screen(const PegRectangle& rect)
    : PegScreen(rect), buffer_(static_cast<size_t>(horizontalResolution()) * verticalResolution() * 3) {}

void L24Screen::updateFrameBuffer(const PegRectangle& area) {
    for (int32_t y = area.top; y <= area.bottom; ++y) {
        const PegColour* in = scanLines()[y];
        // At a width of 320, row 1 starts at byte 960 and its pixel 2 at 966.
        uint8_t* out = buffer_.data() + static_cast<size_t>(y) * horizontalResolution() * 3;
        for (int32_t x = area.left; x <= area.right; ++x) {
            out[3 * x] = redOf(in[x]);
            out[3 * x + 1] = greenOf(in[x]);
            out[3 * x + 2] = blueOf(in[x]);
        }
    }
}

}  // namespace peg
