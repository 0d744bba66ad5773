#pragma once
// An integer rectangle in design units; all four fields 0 is the empty one.
#include <cstdint>

namespace UEPI {

struct CUepRect {
    int32_t xMin = 0;
    int32_t xMax = 0;
    int32_t yMin = 0;
    int32_t yMax = 0;

    void clear() { xMin = xMax = yMin = yMax = 0; }
    bool isEmpty() const { return xMin == 0 && xMax == 0 && yMin == 0 && yMax == 0; }
    void set(int32_t left, int32_t top, int32_t right, int32_t bottom);
    int32_t getWidth() const { return xMax - xMin + 1; }
    int32_t getHeight() const { return yMax - yMin + 1; }
    // Rounded towards minus infinity.
    int32_t getCentreX() const;
    int32_t getCentreY() const;
    // Takes a non-empty other in; an empty other changes nothing.
    CUepRect unite(const CUepRect& other);
    // Touching edges intersect.
    bool intersects(const CUepRect& other) const;
    void move(int32_t dx, int32_t dy);
    bool operator==(const CUepRect&) const = default;
};

}  // namespace UEPI
