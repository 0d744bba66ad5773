#pragma once
// A small pixel engine over a 32-bit bitmap or an area of the screen's frame buffer: lines,
// colour replacement, a smoothing filter and one-pixel outlines and bevels around shapes of a
// colour. Rows are addressed through fixed storage, one set for bitmaps and one for the screen:
// at most one drawer of each kind is in use at a time. At most 1000 rows and columns.
#include <cstdint>

#include "peg/pegrecords.h"

namespace peg {
class PegScreen;
class PegThing;
}  // namespace peg

namespace UIF {

class CUIFBitmapDrawer {
public:
    static constexpr int32_t kMaxSize = 1000;
    // Each operation reads a pixel's neighbours only, so what a clipped screen drawer shows
    // follows from the rows up to this many away from the clip (a chain of as many operations).
    static constexpr int32_t kNearRows = 4;

    explicit CUIFBitmapDrawer(peg::PegBitmap* bitmap);
    // The area of the screen while the thing is drawn. What the drawer changes outside the
    // pass's clip for the thing is put back when it goes: pixels there were not drawn again in
    // this pass and are not shown by it. It sees the area's rows up to kNearRows away from the
    // clip; the rows further away are one spare row, which shows nothing. Empty outside a pass.
    CUIFBitmapDrawer(peg::PegScreen* screen, const peg::PegRectangle& rect, const peg::PegThing* thing);
    virtual ~CUIFBitmapDrawer();
    CUIFBitmapDrawer(const CUIFBitmapDrawer&) = delete;
    CUIFBitmapDrawer& operator=(const CUIFBitmapDrawer&) = delete;

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    uint32_t& at(int32_t column, int32_t row) { return rows_[row][column]; }

    void smooth();
    void drawLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour);
    void replaceColor(uint32_t from, uint32_t to);
    void outlineTopLeft(uint32_t shape, uint32_t spare, uint32_t colour);
    void outlineTopLeftOnWhite(uint32_t colour);
    void outlineTopLeftOfTwo(uint32_t shape1, uint32_t shape2, uint32_t spare1, uint32_t spare2, uint32_t colour);
    void outlineBottomRight(uint32_t shape, uint32_t spare, uint32_t colour);
    void outlineBottomRightOnWhite(uint32_t colour);
    void outlineBottomRightOfTwo(uint32_t shape1, uint32_t shape2, uint32_t spare1, uint32_t spare2, uint32_t colour);
    void outlineAround(uint32_t shape1, uint32_t shape2, uint32_t spare1, uint32_t spare2, uint32_t upperLeft,
                       uint32_t lowerRight);
    void bevel(uint32_t shape, uint32_t light, uint32_t shadow);

private:
    template <class IsShape, class MayColour>
    void outlineForward(IsShape isShape, MayColour mayColour, uint32_t colour);
    template <class IsShape, class MayColour>
    void outlineBackward(IsShape isShape, MayColour mayColour, uint32_t colour);
    static void blend(uint32_t& pixel, uint32_t colour);

    uint32_t* rowA_;
    uint32_t* rowB_;
    int16_t height_ = 0;
    uint32_t** rows_;
    int16_t width_ = 0;
    // The screen form: the part of the area that may change, in the drawer's coordinates, and,
    // when some of it may not, the rows near it as they were (in the screen form's storage).
    peg::PegRectangle kept_;
    const uint32_t* before_ = nullptr;
    int16_t firstNear_ = 0;
    int16_t nearRows_ = 0;
};

}  // namespace UIF
