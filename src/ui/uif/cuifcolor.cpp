/*
 * Keeps alpha in the top byte of the packed value and red, green and blue below it, so that each
 * can change without the other. Colour and style setters also mark the record as defined and
 * holding a colour; setAlpha() marks neither.
 */
#include "uif/cuifcolor.h"

#include <algorithm>

#include "peg/pegcolour.h"
#include "peg/pegconstants.h"

namespace UIF {

CUIFColor::CUIFColor(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
    // Alpha goes in first because setRGB() keeps the top byte.
    packed_ = uint32_t{alpha} << 24;
    setRGB(red, green, blue);
}

void CUIFColor::setRGB(uint8_t red, uint8_t green, uint8_t blue) {
    // Two cyan shades are reserved; they show as a softer cyan.
    if ((red == 0 || red == 128) && green == 255 && blue == 255) {
        red = 160;
        green = 240;
        blue = 245;
    }
    packed_ = (packed_ & 0xFF000000u) | peg::rgb(red, green, blue);
    hasColour_ = true;
    defined_ = true;
}

void CUIFColor::setPacked(uint32_t value) {
    packed_ = (packed_ & 0xFF000000u) | (value & 0x00FFFFFFu);
    hasColour_ = true;
    defined_ = true;
}

void CUIFColor::setAlpha(uint8_t alpha) { packed_ = (packed_ & 0x00FFFFFFu) | (uint32_t{alpha} << 24); }

void CUIFColor::setStyle(int32_t style) {
    style_ = style;
    hasColour_ = true;
    defined_ = true;
}

void CUIFColor::setHasColour(bool hasColour) {
    hasColour_ = hasColour;
    defined_ = true;
}

void CUIFColor::getRGB(uint8_t& red, uint8_t& green, uint8_t& blue) const {
    if (!hasColour_) {
        red = green = blue = 0;
        return;
    }
    red = peg::redOf(packed_);
    green = peg::greenOf(packed_);
    blue = peg::blueOf(packed_);
}

uint8_t CUIFColor::fillFlags() const {
    if (style_ == 1) return peg::kFillPatternChecker;
    if (style_ == 2) return peg::kFillPatternRows;
    return peg::kFillPlain;
}

bool CUIFColor::isLight() const {
    uint8_t r, g, b;
    getRGB(r, g, b);
    // The sum must exceed 450: 150 for each part is not light, 151 is. A record without a colour
    // reads as 0 and is not light.
    return r + g + b > 450;
}

void CUIFColor::shiftLightness(int32_t delta) {
    if (!hasColour_) return;
    peg::PegHls hls = peg::rgbToHls(packed_ & 0x00FFFFFFu);
    hls.lightness = std::clamp(hls.lightness + delta, 0, peg::kHlsMax);
    packed_ = (packed_ & 0xFF000000u) | (peg::hlsToRgb(hls) & 0x00FFFFFFu);
}

}  // namespace UIF
