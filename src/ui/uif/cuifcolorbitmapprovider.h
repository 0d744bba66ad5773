/*
 * Offers no bitmap and paints in drawMissing() instead, from an alignment, two colours and a size
 * that the setters may change between draws.
 */
#pragma once
// A filled, framed rectangle drawn without a bitmap; a size of 0 takes the area less 6 pixels.
#include "uif/cuifalignment.h"
#include "uif/cuifcolor.h"
#include "uif/iuifbitmapprovider.h"

namespace UIF {

class CUIFColorBitmapProvider : public IUIFBitmapProvider {
public:
    CUIFColorBitmapProvider() = default;
    CUIFColorBitmapProvider(const CUIFColor& fill, const CUIFColor& frame, const CUIFAlignment& alignment)
        : alignment_(alignment), fill_(fill), frame_(frame) {}

    void drawMissing(peg::PegThing* thing) override;
    peg::PegBitmap* pegBitmap() override { return nullptr; }

    void setAlignment(const CUIFAlignment& alignment) { alignment_ = alignment; }
    // Only the packed value is drawn: a pattern style in the colour has no effect, and a record
    // without a colour still paints its packed value.
    void setFillColor(const CUIFColor& colour) { fill_ = colour; }
    const CUIFColor& fillColor() const { return fill_; }
    void setFrameColor(const CUIFColor& colour) { frame_ = colour; }
    void setSize(int16_t width, int16_t height) {
        width_ = width;
        height_ = height;
    }

private:
    CUIFAlignment alignment_;
    CUIFColor fill_;
    CUIFColor frame_;
    // While either is 0 or less, drawMissing() works out both and stores them here.
    int16_t width_ = 0;
    int16_t height_ = 0;
};

}  // namespace UIF
