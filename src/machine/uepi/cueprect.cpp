/*
 * Does the arithmetic of rectangles whose sides are inclusive 32-bit coordinates, with yMax as the
 * top. Sums are formed in 64 bits, and sizes and moved sides are clamped to the 32-bit range.
 */
#include "uepi/cueprect.h"

#include <algorithm>
#include <limits>

namespace UEPI {

namespace {
int32_t saturated(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// floor((a + b) / 2) without dividing a negative number.
int32_t floorMiddle(int32_t a, int32_t b) {
    // Subtracting a base no greater than either value makes the dividend non-negative: for -3 and
    // 0 it is -3 + 3 / 2 = -2.
    const int64_t base = std::min<int64_t>({a, b, 0});
    return static_cast<int32_t>(base + (int64_t{a} + b - 2 * base) / 2);
}
}  // namespace

void CUepRect::set(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    xMin = left;
    yMax = top;
    xMax = right;
    yMin = bottom;
}

// Both sides belong to the rectangle, so 0 to 40 is 41 wide.
int32_t CUepRect::getWidth() const { return saturated(int64_t{xMax} - xMin + 1); }

int32_t CUepRect::getHeight() const { return saturated(int64_t{yMax} - yMin + 1); }

int32_t CUepRect::getCentreX() const { return floorMiddle(xMin, xMax); }

int32_t CUepRect::getCentreY() const { return floorMiddle(yMin, yMax); }

CUepRect CUepRect::unite(const CUepRect& other) {
    if (!other.isEmpty()) {
        xMin = std::min(xMin, other.xMin);
        yMin = std::min(yMin, other.yMin);
        xMax = std::max(xMax, other.xMax);
        yMax = std::max(yMax, other.yMax);
    }
    return *this;
}

bool CUepRect::intersects(const CUepRect& other) const {
    // Rectangles that merely share an edge coordinate count as intersecting.
    return !(xMax < other.xMin || other.yMax < yMin || yMax < other.yMin || other.xMax < xMin);
}

void CUepRect::move(int32_t dx, int32_t dy) {
    // Each side is clamped on its own, so a rectangle pushed against the limit shrinks.
    xMin = saturated(int64_t{xMin} + dx);
    xMax = saturated(int64_t{xMax} + dx);
    yMin = saturated(int64_t{yMin} + dy);
    yMax = saturated(int64_t{yMax} + dy);
}

}  // namespace UEPI
