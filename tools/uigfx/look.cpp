/*
 * Draws a rounded face with a vertical gradient and an edge, one pixel row at a time, and a
 * straight arrow in four directions from two polygons. The arrow's geometry is worked out once,
 * along and across its direction, and mapped to the canvas at the end.
 */
#include "look.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace uigfx {

using peg::PegColour;
using peg::PegPoint;
using peg::PegRectangle;

void roundedFace(Canvas& c, const PegRectangle& r, PegColour a, PegColour b, PegColour edge, int32_t edgeWidth) {
    const int32_t radius = radiusOf(r.width(), r.height());
    for (int32_t y = r.top; y <= r.bottom; ++y) {
        int32_t inset = 0;
        const int32_t dy = y < r.top + radius      ? r.top + radius - y
                           : y > r.bottom - radius ? y - (r.bottom - radius)
                                                   : 0;
        // The circle's inset for this row: with radius 8, dy 8 gives 8, dy 4 gives 8 - 7 = 1.
        if (dy > 0)
            inset =
                radius - static_cast<int32_t>(std::lround(std::sqrt(static_cast<double>(radius * radius - dy * dy))));
        const int32_t edgeRow = y - r.top < edgeWidth || r.bottom - y < edgeWidth;
        // Runs from 0 at the top to 256 at the last row; the max avoids a division by zero for a
        // single row.
        const PegColour fill = mix(a, b, (y - r.top) * 256 / std::max(1, r.height() - 1));
        if (edgeRow) {
            c.fill(PegRectangle::of(r.left + inset, y, r.right - inset, y), edge);
        } else {
            // The whole row takes the edge colour first; the shorter fill then leaves it showing
            // at both ends, or across the row where no room remains.
            c.fill(PegRectangle::of(r.left + inset, y, r.right - inset, y), edge);
            const int32_t side = std::max(edgeWidth, dy > 0 ? edgeWidth + 1 : edgeWidth);
            if (r.right - inset - side >= r.left + inset + side)
                c.fill(PegRectangle::of(r.left + inset + side, y, r.right - inset - side, y), fill);
        }
    }
}

namespace {
const char* const kWays[] = {"up", "down", "left", "right"};
}  // namespace

bool isWay(const std::string& way) { return std::find(std::begin(kWays), std::end(kWays), way) != std::end(kWays); }

// The way is not checked here: whatever is not up, down or right is drawn as left.
void longArrow(Canvas& c, const PegRectangle& r, const std::string& way, PegColour colour) {
    const bool vertical = way == "up" || way == "down";
    const int32_t across = vertical ? r.width() : r.height(), length = vertical ? r.height() : r.width();
    // Across 16 and length 40 give a head of 16, a shaft of 4 and a neck at 24.
    const int32_t head = std::min(across, length / 2), shaft = std::max(2, across / 4);
    // Along from the tail (0) to the point (length - 1), across from the left or top side.
    auto at = [&](int32_t a, int32_t b) {
        if (way == "down") return PegPoint::of(r.left + b, r.top + a);
        if (way == "up") return PegPoint::of(r.left + b, r.bottom - a);
        if (way == "right") return PegPoint::of(r.left + a, r.top + b);
        return PegPoint::of(r.right - a, r.top + b);
    };
    const int32_t mid = across / 2, neck = length - head;
    c.polygon({at(0, mid - shaft / 2), at(neck, mid - shaft / 2), at(neck, mid + shaft / 2), at(0, mid + shaft / 2)},
              colour);
    // Starts one pixel before the neck, so that head and shaft overlap without a gap.
    c.polygon({at(neck - 1, 0), at(length - 1, mid), at(neck - 1, across - 1)}, colour);
}

}  // namespace uigfx
