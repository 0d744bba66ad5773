/*
 * Gives a clickable its pressed look and draws three kinds of frame from single lines with cut
 * corners; other frame kinds go to CUIFWidget. The pressed fill is written into the current aspect
 * for the length of drawFrame, so that the face and the shades derived from it follow, and is
 * taken out again on each way out after that.
 */
#include "uif/cuifbutton.h"

#include "uif/cuifvisuallook.h"
#include "uif/uifscreen.h"

namespace UIF {

int32_t CUIFButton::visualState() {
    // State 6 is used only when an aspect exists for it; otherwise a pressed button shows state 2.
    // A disabled button does not look pressed.
    if (isPressed() && isEnabled()) return findVisualAspect(6) ? 6 : 2;
    return CUIFWidget::visualState();
}

uint32_t CUIFButton::highlight(const CUIFColor& base, int32_t p) {
    if (!base.isSet() || base.style() != 0) return kHighlightDefault;
    const uint32_t packed = base.packed();
    uint32_t out = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        const uint32_t c = (packed >> shift) & 0xFF;
        // Moves each channel p percent of the way to white: 100 at 60 percent gives 153 + 40 =
        // 193. The percentage must lie within 0 to 100, as the arithmetic is unsigned and a
        // channel must not pass 255.
        out |= (p * 255 / 100 + c * (100 - p) / 100) << shift;
    }
    return out;
}

uint32_t CUIFButton::shadow(const CUIFColor& base, int32_t p) {
    if (!base.isSet() || base.style() != 0) return kShadowDefault;
    const uint32_t packed = base.packed();
    uint32_t out = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        const uint32_t c = (packed >> shift) & 0xFF;
        // Scales each channel towards black: 200 at 28 percent gives 200 * 72 / 100 = 144.
        out |= (c * (100 - p) / 100) << shift;
    }
    return out;
}

peg::PegRectangle CUIFButton::insideFrame(int32_t kind) {
    if (kind != CUIFVisualAspect::kFrameRaised && kind != CUIFVisualAspect::kFrameFlat &&
        kind != CUIFVisualAspect::kFrame3D)
        return CUIFWidget::insideFrame(kind);
    // One pixel in on each side, the same area that drawFrame fills as the face.
    return peg::PegRectangle::of(real_.left + 1, real_.top + 1, real_.right - 1, real_.bottom - 1);
}

void CUIFButton::drawFrame() {
    CUIFVisualAspect* aspect = currentAspect();
    if (!aspect) return;
    // Copied, not referenced, because the aspect's own colour may be overwritten next and has to
    // be restored.
    const CUIFColor saved = aspect->fillColor();
    const int32_t kind = aspect->frameKind();
    // A 3D frame gets the pressed fill even without a fill of its own; other kinds without one
    // stay unfilled.
    if (isPressed() && isEnabled() && (saved.isSet() || kind == CUIFVisualAspect::kFrame3D))
        aspect->fillColor().setPacked(kPressedFill);
    if (kind != CUIFVisualAspect::kFrameRaised && kind != CUIFVisualAspect::kFrameFlat &&
        kind != CUIFVisualAspect::kFrame3D) {
        CUIFWidget::drawFrame();
        aspect->fillColor() = saved;
        return;
    }
    const CUIFColor& fill = aspect->fillColor();
    const int32_t l = real_.left, t = real_.top, r = real_.right, b = real_.bottom;
    if (fill.isSet())
        fillFace(peg::PegRectangle::of(l + 1, t + 1, r - 1, b - 1), {fill.packed(), fill.packed(), fill.fillFlags()});
    auto line = [this](int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour) {
        screenDrawLine(this, x1, y1, x2, y2, {colour, colour, peg::kFillNone}, 1);
    };
    if (kind == CUIFVisualAspect::kFrameRaised) {
        // The light edge stops at r - 3 because the dark corner starts at r - 2. The second
        // diagonal, from t + 3 to l + 3, thickens the lit corner.
        line(r - 3, t, l + 2, t, kWhite);
        line(l + 2, t, l, t + 2, kWhite);
        line(l, t + 2, l, b - 3, kWhite);
        line(l, t + 3, l + 3, t, kWhite);
        line(r - 2, t, r, t + 2, kDarkEdge);
        line(r, t + 2, r, b - 2, kDarkEdge);
        line(r, b - 2, r - 2, b, kDarkEdge);
        line(r - 2, b, l + 2, b, kDarkEdge);
        line(l + 2, b, l, b - 2, kDarkEdge);
    } else if (kind == CUIFVisualAspect::kFrameFlat) {
        line(r - 3, t, l + 2, t, kDarkEdge);
        line(l + 2, t, l, t + 2, kDarkEdge);
        line(l, t + 2, l, b - 3, kDarkEdge);
        line(r - 2, t, r, t + 2, kDarkEdge);
        line(r, t + 2, r, b - 2, kDarkEdge);
        line(r, b - 2, r - 2, b, kDarkEdge);
        line(r - 2, b, l + 2, b, kDarkEdge);
        line(l + 2, b, l, b - 2, kDarkEdge);
    } else {
        const bool large = isLargeScreen();
        if (large) {
            const uint32_t s28 = shadow(fill, 28);
            const uint32_t s12 = shadow(fill, 12);
            line(r - 2, t + 1, l + 2, t + 1, s28);
            line(l + 2, t + 1, l + 2, t + 2, s28);
            line(l + 1, t + 2, l + 1, b - 2, s28);
            line(r - 1, t + 2, l + 3, t + 2, s12);
            line(l + 2, t + 3, l + 2, b - 1, s12);
        }
        // Dark above and left with white below and right makes the button look sunken, the reverse
        // of the raised frame. Large screens add inner lines in shades of the fill.
        line(r, t + 2, r - 2, t, kBlack);
        line(r - 2, t, l + 2, t, kBlack);
        line(l + 2, t, l, t + 2, kBlack);
        line(l, t + 2, l, b - 2, kBlack);
        line(l, b - 2, l + 2, b, kBlack);
        line(r, t + 3, r, b - 2, kWhite);
        line(r, b - 2, r - 2, b, kWhite);
        line(r - 2, b, l + 3, b, kWhite);
        line(r, b - 3, r - 3, b, kWhite);
        if (large) {
            const uint32_t h60 = highlight(fill, 60);
            line(r - 1, t + 3, r - 1, b - 3, h60);
            line(r - 1, b - 3, r - 3, b - 1, h60);
            line(r - 3, b - 1, l + 3, b - 1, h60);
        }
    }
    aspect->fillColor() = saved;
}

}  // namespace UIF
