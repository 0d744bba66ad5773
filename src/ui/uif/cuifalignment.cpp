/*
 * Computes where an item goes inside an area, treating each axis separately, and optionally cuts
 * the area down for the next element. Rectangles include their right and bottom pixels, hence the
 * ones added and subtracted.
 */
#include "uif/cuifalignment.h"

#include <algorithm>

namespace UIF {

namespace {

// With low 0, high 99 and size 20, mode 1 and offset 0 start at 40, while mode 2 and offset 5
// start at 75, because there the offset pushes inward from the far edge.
int64_t along(int32_t mode, int32_t low, int32_t high, int32_t size, int32_t offset) {
    switch (mode) {
        case 0:
            return int64_t{low} + offset;
        case 1:
            return int64_t{low} + (high - low + 1 - size) / 2 + offset;
        case 2:
            return int64_t{high} - size - offset + 1;
        default:
            return 0;
    }
}

int32_t roomAlong(int32_t mode, int32_t size, int32_t offset) {
    const int64_t away = offset < 0 ? -int64_t{offset} : int64_t{offset};
    return static_cast<int32_t>(std::max<int64_t>(0, size - (mode == 1 ? 2 * away : away)));
}

}  // namespace

peg::PegRectangle CUIFAlignment::room(const peg::PegRectangle& area) const {
    return peg::PegRectangle::sized(area.left, area.top, roomAlong(horizontal_, area.width(), xOffset_),
                                    roomAlong(vertical_, area.height(), yOffset_));
}

peg::PegRectangle CUIFAlignment::place(const peg::PegRectangle& area, int32_t width, int32_t height,
                                       peg::PegRectangle* remaining) const {
    const int64_t x = along(horizontal_, area.left, area.right, width, xOffset_);
    const int64_t y = along(vertical_, area.top, area.bottom, height, yOffset_);
    const peg::PegRectangle result = peg::PegRectangle::of(x, y, x + width - 1, y + height - 1);
    if (!remaining) return result;
    if (!reserve_) {
        *remaining = area;
        return result;
    }
    // Only the edges next to the item are changed here, so the caller must have filled remaining
    // beforehand.
    if (horizontal_ == kLeft) {
        remaining->left = result.right;
    } else if (horizontal_ == kRight) {
        remaining->right = result.left;
    } else if (horizontal_ == kCentre) {
        if (vertical_ == kCentre) remaining->left = result.right;
        if (vertical_ == kTop || vertical_ == kCentre) remaining->top = result.bottom;
        if (vertical_ == kBottom) remaining->bottom = result.top;
    }
    return result;
}

}  // namespace UIF
