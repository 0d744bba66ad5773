#pragma once
// A picture drawn with the kit's own primitives and fonts, and the blend of two colours.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "peg/l32screen.h"
#include "peg/pegthing.h"
#include "picture.h"

namespace uigfx {

constexpr peg::PegColour kWhite = 0xFFFFFF;  // the transparent colour: what is not drawn on
constexpr double kPi = 3.14159265358979323846;

// a + (b - a) x weight / 256, channel by channel.
inline peg::PegColour mix(peg::PegColour a, peg::PegColour b, int32_t weight) {
    peg::PegColour out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int32_t ca = static_cast<int32_t>((a >> shift) & 0xFF), cb = static_cast<int32_t>((b >> shift) & 0xFF);
        out |= static_cast<peg::PegColour>(ca + (cb - ca) * weight / 256) << shift;
    }
    return out;
}

inline peg::PegPoint at(int32_t x, int32_t y) { return peg::PegPoint::of(x, y); }

// A picture drawn with the kit: a screen of the picture's size, white until drawn on.
class Canvas {
public:
    Canvas(int32_t width, int32_t height);

    Image finish(const std::string& name);

    const peg::PegRectangle& area() const { return area_; }
    // Drawing keeps inside r (cut to the canvas) until the next call; the whole canvas again
    // with area().
    void clipTo(const peg::PegRectangle& r) { root_.setClipRect(r.intersect(area_)); }
    void fill(const peg::PegRectangle& r, peg::PegColour c) {
        screen_.rectangle(&root_, r, {c, c, peg::kFillPlain}, 0);
    }
    void frame(const peg::PegRectangle& r, peg::PegColour c, int32_t width) {
        screen_.rectangle(&root_, r, {c, 0, peg::kFillNone}, width);
    }
    void line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, peg::PegColour c, int32_t width) {
        screen_.line(&root_, x1, y1, x2, y2, {c, 0, peg::kFillNone}, width);
    }
    void disc(const peg::PegRectangle& r, peg::PegColour c) { screen_.ellipse(&root_, r, {c, c, peg::kFillPlain}, 0); }
    void ring(const peg::PegRectangle& r, peg::PegColour c, int32_t width) {
        screen_.ellipse(&root_, r, {c, 0, peg::kFillNone}, width);
    }
    void polygon(std::initializer_list<peg::PegPoint> points, peg::PegColour c) {
        polygonOf(std::vector<peg::PegPoint>(points), c);
    }
    void polygonOf(const std::vector<peg::PegPoint>& p, peg::PegColour c) {
        screen_.polygon(&root_, p.data(), static_cast<int32_t>(p.size()), {c, c, peg::kFillPlain}, 0);
    }
    // Top-to-bottom blend from a to b.
    void gradient(const peg::PegRectangle& r, peg::PegColour a, peg::PegColour b);
    // The text centred in the rectangle, in the large font where it fits.
    void text(const peg::PegRectangle& r, const std::string& text, peg::PegColour c);
    void textAt(int32_t x, int32_t y, const std::string& text, peg::PegColour c);
    // The text's width in the small font.
    int32_t smallTextWidth(const std::string& text);
    int32_t smallTextHeight();
    // The text left-aligned from (x, y) in the small font.
    void smallTextAt(int32_t x, int32_t y, const std::string& text, peg::PegColour c);

private:
    peg::PegRectangle area_;
    peg::L32Screen screen_;
    peg::PegThing root_;
};

}  // namespace uigfx
