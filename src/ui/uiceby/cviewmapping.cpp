/*
 * Maps points between a design rectangle and a screen rectangle. A fit call reduces the two
 * rectangles to an extent and a centre per axis, and the conversions then work from those stored
 * numbers. toScreen and toDesign go through an installed function if there is one, otherwise
 * through the plain linear formula. The quarter-turn functions wrap that formula, while the
 * perspective one has its own and also reads the stored design rectangle. A fit therefore has to
 * run before conversions give useful results.
 */
#include "uiceby/cviewmapping.h"

#include <algorithm>
#include <limits>

namespace UICEby {

namespace {

// b - a + 1, or 1 for a reversed interval.
int32_t extentOf(int32_t a, int32_t b) {
    // Both ends count, so 0 .. 99 gives 100. The 64-bit subtraction keeps widely separated ends
    // from overflowing.
    const int64_t extent = int64_t{b} - a + 1;
    // The result is at least 1, so extents set by the fits can serve as divisors.
    return b >= a ? static_cast<int32_t>(std::min<int64_t>(extent, std::numeric_limits<int32_t>::max())) : 1;
}

int32_t saturate(int64_t value) {
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// offset x numerator / denominator + centre, in 64 bits (a zero denominator is the caller's fault).
int32_t scale(int64_t offset, int32_t numerator, int32_t denominator, int32_t centre) {
    // Multiplying before dividing keeps the fraction until the end; the division then truncates
    // towards zero, so -99 x 100 / 200 gives -49.
    return saturate(offset * numerator / denominator + centre);
}

int32_t middle(int32_t a, int32_t b) { return static_cast<int32_t>((int64_t{a} + b) / 2); }

}  // namespace

bool CViewMapping::isEqual(const CViewMapping& other) const {
    // The function pointers count too: equal numbers with a different installed conversion are not
    // equal.
    return designYMin_ == other.designYMin_ && designXMin_ == other.designXMin_ && designXMax_ == other.designXMax_ &&
           designYMax_ == other.designYMax_ && screenExtentX_ == other.screenExtentX_ &&
           screenExtentY_ == other.screenExtentY_ && screenCentreX_ == other.screenCentreX_ &&
           screenCentreY_ == other.screenCentreY_ && designExtentX_ == other.designExtentX_ &&
           designExtentY_ == other.designExtentY_ && designCentreX_ == other.designCentreX_ &&
           designCentreY_ == other.designCentreY_ && screenToDesignFn_ == other.screenToDesignFn_ &&
           designToScreenFn_ == other.designToScreenFn_;
}

void CViewMapping::fit(int32_t xMin, int32_t yMax, int32_t xMax, int32_t yMin, int32_t left, int32_t top, int32_t right,
                       int32_t bottom, bool keepAspect) {
    int32_t dx = extentOf(xMin, xMax);
    int32_t dy = extentOf(yMin, yMax);
    int32_t sx = extentOf(left, right);
    int32_t sy = extentOf(top, bottom);
    if (keepAspect) {
        // The axis with more design units per pixel sets the scale for both. A 200 x 100 design on
        // 100 x 100 pixels compares 1.0 with 2.0, so y takes over 100 pixels per 200 units and the
        // design fills half the height.
        if (double(dy) / sy < double(dx) / sx) {
            sy = sx;
            dy = dx;
        } else {
            sx = sy;
            dx = dy;
        }
    }
    // Only extents and centres are written here; the stored design rectangle and the installed
    // functions stay as they were.
    screenExtentX_ = sx;
    screenExtentY_ = sy;
    designExtentX_ = dx;
    designExtentY_ = dy;
    screenCentreX_ = middle(left, right);
    screenCentreY_ = middle(top, bottom);
    designCentreX_ = middle(xMin, xMax);
    designCentreY_ = middle(yMax, yMin);
}

void CViewMapping::storeDesignRect(int32_t xMin, int32_t yMax, int32_t xMax, int32_t yMin) {
    designXMin_ = xMin;
    designXMax_ = xMax;
    designYMax_ = yMax;
    designYMin_ = yMin;
}

void CViewMapping::fitQuarterTurn(int32_t xMin, int32_t yMax, int32_t xMax, int32_t yMin, int32_t left, int32_t top,
                                  int32_t right, int32_t bottom) {
    storeDesignRect(xMin, yMax, xMax, yMin);
    int32_t h = extentOf(yMin, yMax);
    int32_t w = extentOf(xMin, xMax);
    const int32_t sx = extentOf(left, right);
    int32_t sy = extentOf(top, bottom);
    // Design width is measured against screen height and design height against screen width,
    // because the axes swap. A design 300 wide and 100 high on 100 x 100 pixels keeps 300 units
    // per 100 pixels on both axes.
    if (double(w) / sy < double(h) / sx) {
        w = h;
        sy = sx;
    }
    screenExtentX_ = screenExtentY_ = sy;
    designExtentX_ = designExtentY_ = w;
    screenCentreX_ = middle(left, right);
    screenCentreY_ = middle(top, bottom);
    // The centres are crossed because the quarter-turn functions hand the plain formula a
    // horizontal value made from y and a vertical one taken from x.
    designCentreX_ = middle(yMax, yMin);
    designCentreY_ = middle(xMin, xMax);
    designToScreenFn_ = &quarterTurnToScreen;
    screenToDesignFn_ = &quarterTurnToDesign;
}

void CViewMapping::fitPerspective(int32_t xMin, int32_t yMax, int32_t xMax, int32_t yMin, int32_t left, int32_t top,
                                  int32_t right, int32_t bottom) {
    storeDesignRect(xMin, yMax, xMax, yMin);
    // One pixel is left free on each side: 0 .. 101 is fitted as 1 .. 100.
    fit(xMin, yMax, xMax, yMin, left + 1, top + 1, right - 1, bottom - 1, true);
    designToScreenFn_ = &perspectiveToScreen;
    // Drops any inverse left by an earlier quarter turn; toDesign then uses the plain formula,
    // which does not undo the perspective.
    screenToDesignFn_ = nullptr;
}

void CViewMapping::toScreen(int32_t& x, int32_t& y) const {
    if (designToScreenFn_ != nullptr) {
        designToScreenFn_(*this, x, y);
    } else {
        plainToScreen(x, y);
    }
}

void CViewMapping::toDesign(int32_t& x, int32_t& y) const {
    if (screenToDesignFn_ != nullptr) {
        screenToDesignFn_(*this, x, y);
    } else {
        plainToDesign(x, y);
    }
}

void CViewMapping::plainToScreen(int32_t& x, int32_t& y) const {
    // Rounding makes the round trip inexact. With design 0 .. 199 and screen 0 .. 99 the centres
    // are 99 and 49: design 0 becomes pixel 0, which converts back to 1.
    x = scale(int64_t{x} - designCentreX_, screenExtentX_, designExtentX_, screenCentreX_);
    // The subtraction is reversed compared with x because y changes direction.
    y = scale(int64_t{designCentreY_} - y, screenExtentY_, designExtentY_, screenCentreY_);
}

void CViewMapping::plainToDesign(int32_t& x, int32_t& y) const {
    x = scale(int64_t{x} - screenCentreX_, designExtentX_, screenExtentX_, designCentreX_);
    y = scale(int64_t{screenCentreY_} - y, designExtentY_, screenExtentY_, designCentreY_);
}

void CViewMapping::quarterTurnToScreen(const CViewMapping& mapping, int32_t& x, int32_t& y) {
    int32_t u = saturate(int64_t{mapping.designYMax_} - y);
    int32_t v = x;
    // Calls the plain formula directly, since toScreen would come back to this function.
    mapping.plainToScreen(u, v);
    x = u;
    y = v;
}

void CViewMapping::quarterTurnToDesign(const CViewMapping& mapping, int32_t& x, int32_t& y) {
    int32_t u = x;
    int32_t v = y;
    mapping.plainToDesign(u, v);
    x = v;
    y = saturate(int64_t{mapping.designYMax_} - u);
}

void CViewMapping::perspectiveToScreen(const CViewMapping& mapping, int32_t& x, int32_t& y) {
    const int64_t height = int64_t{mapping.designYMax_} - mapping.designYMin_;
    // A flat or reversed rectangle divides by 1 instead of zero or a negative height.
    const float a = height > 0 ? float(height) : 1.0f;
    const float d = float(int64_t{y} - mapping.designYMin_);
    const float f = 1.0f - d * 0.3f / a;
    // Bottom and top rows stay about where they are and rows between move up. With y from 0 to
    // 100, row 50 gives f = 0.85 and lands on 60.
    const int64_t y1 = static_cast<int64_t>(d * f * 1.4285714626f) + mapping.designYMin_;
    // The widening falls from 1.5 at the bottom to 1 at the top; row 60 of that example gets 1.2.
    const float g = 1.0f + float(mapping.designYMax_ - y1) * 0.5f / a;
    const int32_t kx = saturate(static_cast<int64_t>(float(mapping.screenExtentX_) * g));
    const int32_t ky = mapping.screenExtentY_;
    x = scale(int64_t{x} - mapping.designCentreX_, kx, mapping.designExtentX_, mapping.screenCentreX_);
    y = scale(mapping.designCentreY_ - y1, ky, mapping.designExtentY_, mapping.screenCentreY_);
}

}  // namespace UICEby
