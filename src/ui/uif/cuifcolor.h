#pragma once
// The colour record of fills, frames and texts: a packed 0xAARRGGBB colour, whether any setter
// was used, whether it holds a colour at all, and the fill style (0 plain, 1 and 2 patterned).
#include <cstdint>

#include "peg/pegrecords.h"

namespace UIF {

class CUIFColor {
public:
    CUIFColor() = default;
    explicit CUIFColor(uint32_t packed) : packed_(packed), defined_(true), hasColour_(true) {}
    CUIFColor(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha);
    explicit CUIFColor(bool hasColour) : defined_(false), hasColour_(hasColour) {}

    void setRGB(uint8_t red, uint8_t green, uint8_t blue);
    void setPacked(uint32_t value);
    void setAlpha(uint8_t alpha);
    void setStyle(int32_t style);
    void setHasColour(bool hasColour);
    void clear() { *this = CUIFColor(); }
    void assign(const CUIFColor& other) { *this = other; }

    void getRGB(uint8_t& red, uint8_t& green, uint8_t& blue) const;
    uint8_t alpha() const { return static_cast<uint8_t>(packed_ >> 24); }
    int32_t style() const { return style_; }
    bool isSet() const { return hasColour_; }
    bool isDefined() const { return defined_; }
    uint32_t packed() const { return packed_; }
    // The kit's fill flags for a fill with this colour.
    uint8_t fillFlags() const;
    bool isLight() const;
    // Moves the lightness (0..252) by delta, clamped; only when the record holds a colour.
    void shiftLightness(int32_t delta);

private:
    uint32_t packed_ = 0;
    bool defined_ = false;
    bool hasColour_ = false;
    int32_t style_ = 0;
};

}  // namespace UIF
