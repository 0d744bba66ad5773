/*
 * Turns drawn pixels into palette indices by a linear search for the closest colour, made once for
 * each run of equal pixels in a row.
 */
#include "peg/l8screen.h"

#include <cstdlib>

namespace peg {

L8Screen::L8Screen(const PegRectangle& rect)
    : PegScreen(rect), buffer_(static_cast<size_t>(horizontalResolution()) * verticalResolution()) {}

// Compares squared distances, so differences of 3, 4 and 0 give 25; the lowest index wins a tie,
// and an empty palette gives 0.
uint8_t L8Screen::nearestIndex(PegColour colour) const {
    int32_t best = 0;
    int32_t bestDistance = INT32_MAX;
    for (int32_t i = 0; i < paletteSize(); ++i) {
        const PegColour p = palette()[i];
        const int32_t dr = redOf(p) - redOf(colour), dg = greenOf(p) - greenOf(colour), db = blueOf(p) - blueOf(colour);
        const int32_t distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
            if (distance == 0) break;
        }
    }
    return static_cast<uint8_t>(best);
}

void L8Screen::updateFrameBuffer(const PegRectangle& area) {
    for (int32_t y = area.top; y <= area.bottom; ++y) {
        const PegColour* in = scanLines()[y];
        uint8_t* out = buffer_.data() + static_cast<size_t>(y) * horizontalResolution();
        // Flipping the lowest bit makes this differ from the row's first pixel, so index is looked
        // up before it is first written.
        PegColour last = in[area.left] ^ 1;
        uint8_t index = 0;
        for (int32_t x = area.left; x <= area.right; ++x) {
            if (in[x] != last) {
                last = in[x];
                index = nearestIndex(last);
            }
            out[x] = index;
        }
    }
}

}  // namespace peg
