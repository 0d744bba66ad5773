#pragma once
// Converts between design coordinates (0.1 mm, y up) and screen pixels (y
// down). Each axis scales by screen extent / design extent around a pair of
// centres, in integer arithmetic; the quarter-turn and perspective fits
// install functions that convert instead.
#include <cstdint>

namespace UICEby {

class CViewMapping {
public:
    // Converts the point in place.
    using ConvertFn = void (*)(const CViewMapping& mapping, int32_t& x, int32_t& y);

    CViewMapping() = default;
    CViewMapping(const CViewMapping& other) = default;
    CViewMapping& operator=(const CViewMapping& other) = default;

    void assign(const CViewMapping& other) { *this = other; }
    bool isEqual(const CViewMapping& other) const;

    // Fits the design rectangle onto the screen rectangle, the same scale on
    // both axes (the smaller one) when keepAspect.
    void fit(int32_t xMin, int32_t yMax, int32_t xMax, int32_t yMin, int32_t left, int32_t top, int32_t right,
             int32_t bottom, bool keepAspect);
    // For a view whose design x runs up the screen and y to the left.
    void fitQuarterTurn(int32_t xMin, int32_t yMax, int32_t xMax, int32_t yMin, int32_t left, int32_t top,
                        int32_t right, int32_t bottom);
    // The design as if lying on a table: the bottom row half as wide again,
    // rows spaced more widely near the bottom. Display only: no way back.
    void fitPerspective(int32_t xMin, int32_t yMax, int32_t xMax, int32_t yMin, int32_t left, int32_t top,
                        int32_t right, int32_t bottom);

    void toScreen(int32_t& x, int32_t& y) const;
    void toDesign(int32_t& x, int32_t& y) const;

    int32_t getDesignYMin() const { return designYMin_; }
    int32_t getDesignXMin() const { return designXMin_; }
    int32_t getDesignXMax() const { return designXMax_; }
    int32_t getDesignYMax() const { return designYMax_; }
    int32_t getScreenExtentX() const { return screenExtentX_; }
    int32_t getScreenExtentY() const { return screenExtentY_; }
    int32_t getScreenCentreX() const { return screenCentreX_; }
    int32_t getScreenCentreY() const { return screenCentreY_; }
    int32_t getDesignExtentX() const { return designExtentX_; }
    int32_t getDesignExtentY() const { return designExtentY_; }
    int32_t getDesignCentreX() const { return designCentreX_; }
    int32_t getDesignCentreY() const { return designCentreY_; }
    ConvertFn getScreenToDesignFn() const { return screenToDesignFn_; }
    ConvertFn getDesignToScreenFn() const { return designToScreenFn_; }

    void setDesignYMin(int32_t value) { designYMin_ = value; }
    void setDesignXMin(int32_t value) { designXMin_ = value; }
    void setDesignXMax(int32_t value) { designXMax_ = value; }
    void setDesignYMax(int32_t value) { designYMax_ = value; }
    void setScreenExtentX(int32_t value) { screenExtentX_ = value; }
    void setScreenExtentY(int32_t value) { screenExtentY_ = value; }
    void setScreenCentreX(int32_t value) { screenCentreX_ = value; }
    void setScreenCentreY(int32_t value) { screenCentreY_ = value; }
    void setDesignExtentX(int32_t value) { designExtentX_ = value; }
    void setDesignExtentY(int32_t value) { designExtentY_ = value; }
    void setDesignCentreX(int32_t value) { designCentreX_ = value; }
    void setDesignCentreY(int32_t value) { designCentreY_ = value; }
    void setScreenToDesignFn(ConvertFn fn) { screenToDesignFn_ = fn; }
    void setDesignToScreenFn(ConvertFn fn) { designToScreenFn_ = fn; }

    // The conversions without the installed functions.
    void plainToScreen(int32_t& x, int32_t& y) const;
    void plainToDesign(int32_t& x, int32_t& y) const;

private:
    static void quarterTurnToScreen(const CViewMapping& mapping, int32_t& x, int32_t& y);
    static void quarterTurnToDesign(const CViewMapping& mapping, int32_t& x, int32_t& y);
    static void perspectiveToScreen(const CViewMapping& mapping, int32_t& x, int32_t& y);
    void storeDesignRect(int32_t xMin, int32_t yMax, int32_t xMax, int32_t yMin);

    int32_t designYMin_ = 0;
    int32_t designXMin_ = 0;
    int32_t designXMax_ = 0;
    int32_t designYMax_ = 0;
    int32_t screenExtentX_ = 1;
    int32_t screenExtentY_ = 1;
    int32_t screenCentreX_ = 0;
    int32_t screenCentreY_ = 0;
    int32_t designExtentX_ = 1;
    int32_t designExtentY_ = 1;
    int32_t designCentreX_ = 0;
    int32_t designCentreY_ = 0;
    ConvertFn screenToDesignFn_ = nullptr;
    ConvertFn designToScreenFn_ = nullptr;
};

}  // namespace UICEby
