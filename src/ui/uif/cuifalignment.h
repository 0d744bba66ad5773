#pragma once
// The placement of an item of known size in an area; with reserve set, placing takes the
// item's room away from the area left for the next element.
#include <cstdint>

#include "peg/pegrecords.h"

namespace UIF {

class CUIFAlignment {
public:
    enum : int32_t { kLeft = 0, kCentre = 1, kRight = 2, kTop = 0, kBottom = 2 };

    CUIFAlignment() = default;
    CUIFAlignment(int32_t horizontal, int32_t xOffset, int32_t vertical, int32_t yOffset, int32_t reserve)
        : reserve_(reserve), horizontal_(horizontal), xOffset_(xOffset), vertical_(vertical), yOffset_(yOffset) {}

    void assign(const CUIFAlignment& other) { *this = other; }
    void set(int32_t horizontal, int32_t xOffset, int32_t vertical, int32_t yOffset, int32_t reserve) {
        *this = CUIFAlignment(horizontal, xOffset, vertical, yOffset, reserve);
    }
    void setReserve(int32_t reserve) { reserve_ = reserve; }
    void setHorizontal(int32_t mode, int32_t offset) {
        horizontal_ = mode;
        xOffset_ = offset;
    }
    void setVertical(int32_t mode, int32_t offset) {
        vertical_ = mode;
        yOffset_ = offset;
    }

    // The item's rectangle in the area; remaining (when given) receives what is left.
    peg::PegRectangle place(const peg::PegRectangle& area, int32_t width, int32_t height,
                            peg::PegRectangle* remaining) const;

    // The room the alignment leaves for an item in the area: the area less its offset (on both
    // sides of a centred item), at its top left; empty where the offset leaves none.
    peg::PegRectangle room(const peg::PegRectangle& area) const;

    int32_t reserve() const { return reserve_; }
    int32_t horizontal() const { return horizontal_; }
    int32_t xOffset() const { return xOffset_; }
    int32_t vertical() const { return vertical_; }
    int32_t yOffset() const { return yOffset_; }

private:
    int32_t reserve_ = 1;
    int32_t horizontal_ = kCentre;
    int32_t xOffset_ = 0;
    int32_t vertical_ = kCentre;
    int32_t yOffset_ = 0;
};

}  // namespace UIF
