/*
 * Packs an area's pixels, edges included, into 16-bit words with red in the top bits; the area
 * must lie within the screen.
 */
#include "peg/l16screen.h"

namespace peg {

L16Screen::L16Screen(const PegRectangle& rect)
    : PegScreen(rect), buffer_(static_cast<size_t>(horizontalResolution()) * verticalResolution()) {}

void L16Screen::updateFrameBuffer(const PegRectangle& area) {
    for (int32_t y = area.top; y <= area.bottom; ++y) {
        const PegColour* in = scanLines()[y];
        uint16_t* out = buffer_.data() + static_cast<size_t>(y) * horizontalResolution();
        // Red 255, green 128, blue 0 become 31, 32 and 0, packed as 0xFC00.
        for (int32_t x = area.left; x <= area.right; ++x)
            out[x] = static_cast<uint16_t>(((redOf(in[x]) >> 3) << 11) | ((greenOf(in[x]) >> 2) << 5) |
                                           (blueOf(in[x]) >> 3));
    }
}

}  // namespace peg
