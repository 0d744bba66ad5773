#pragma once
// A clickable with the pressed visual state (6) and the button frames (kinds 4, 5 and 6).
#include "uif/cuifclickable.h"
#include "uif/cuifcolor.h"

namespace UIF {

class CUIFButton : public CUIFClickable {
public:
    // Fixed colours of the button frames.
    static constexpr uint32_t kWhite = 0xFFFFFF;
    static constexpr uint32_t kHighlightDefault = 0xE6E6E6;
    static constexpr uint32_t kShadowDefault = 0xA0A0A0;
    static constexpr uint32_t kDarkEdge = 0x626262;
    static constexpr uint32_t kBlack = 0x000000;
    static constexpr uint32_t kPressedFill = 0x2299FF;

    using CUIFClickable::CUIFClickable;

    int32_t visualState() override;
    void drawFrame() override;
    bool fillsOpaque() override { return false; }
    peg::PegRectangle insideFrame(int32_t kind) override;

    // The base colour lightened or darkened by the percentage (defaults for no plain colour).
    static uint32_t highlight(const CUIFColor& base, int32_t percent);
    static uint32_t shadow(const CUIFColor& base, int32_t percent);
};

}  // namespace UIF
