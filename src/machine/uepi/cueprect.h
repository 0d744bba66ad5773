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
    // Saturated to 32 bits: the corners may lie anywhere in 32 bits.
    int32_t getWidth() const;
    int32_t getHeight() const;
    // Rounded towards minus infinity.
    int32_t getCentreX() const;
    int32_t getCentreY() const;
    // Takes a non-empty other in; an empty other changes nothing.
    CUepRect unite(const CUepRect& other);
    // Touching edges intersect.
    bool intersects(const CUepRect& other) const;
    // Each edge saturates at the ends of 32 bits.
    void move(int32_t dx, int32_t dy);
    bool operator==(const CUepRect&) const = default;
};

}  // namespace UEPI
