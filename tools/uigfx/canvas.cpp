/*
 * Draws a picture in memory and hands it over as an image. The constructor opens one drawing pass
 * on the screen and paints it white, the drawing calls work inside that pass, and finish closes it
 * before copying the pixels row by row, so finish comes last.
 */
#include "canvas.h"

#include <algorithm>

#include "peg/pegfont.h"

namespace uigfx {

using peg::PegColour;
using peg::PegPoint;
using peg::PegRectangle;

// area_ must stay declared ahead of screen_ and root_, which are built from it.
Canvas::Canvas(int32_t width, int32_t height)
    : area_(PegRectangle::sized(0, 0, width, height)), screen_(area_), root_(area_) {
    screen_.invalidate(area_);
    screen_.beginDraw(&root_);
    fill(area_, kWhite);
}

Image Canvas::finish(const std::string& name) {
    screen_.endDraw();
    Image image{name, area_.width(), area_.height(), {}};
    for (int32_t y = 0; y < image.height; ++y) {
        const PegColour* row = screen_.scanLines()[y];
        image.pixels.insert(image.pixels.end(), row, row + image.width);
    }
    return image;
}

void Canvas::gradient(const PegRectangle& r, PegColour a, PegColour b) {
    // A rectangle of 5 rows gets the weights 0, 64, 128, 192 and 256, so it ends exactly on b; max
    // keeps a single row from dividing by zero.
    for (int32_t y = r.top; y <= r.bottom; ++y)
        fill(PegRectangle::of(r.left, y, r.right, y), mix(a, b, (y - r.top) * 256 / std::max(1, r.height() - 1)));
}

void Canvas::text(const PegRectangle& r, const std::string& text, PegColour c) {
    const peg::PegFont* large = peg::kitFont16();
    // The small font is the fallback and is not measured against r, so a wider text starts left of
    // it.
    const peg::PegFont* font =
        r.height() >= 24 && screen_.textWidth(text.c_str(), large) <= r.width() ? large : peg::kitFont13();
    const int32_t w = screen_.textWidth(text.c_str(), font), h = screen_.textHeight(text.c_str(), font);
    screen_.drawText(&root_, PegPoint::of(r.left + (r.width() - w) / 2, r.top + (r.height() - h) / 2), text.c_str(),
                     {c, 0, peg::kFillNone}, font, -1);
}

void Canvas::textAt(int32_t x, int32_t y, const std::string& text, PegColour c) {
    screen_.drawText(&root_, PegPoint::of(x, y), text.c_str(), {c, 0, peg::kFillNone}, peg::kitFont16(), -1);
}

int32_t Canvas::smallTextWidth(const std::string& text) { return screen_.textWidth(text.c_str(), peg::kitFont13()); }

int32_t Canvas::smallTextHeight() { return screen_.textHeight("Ag", peg::kitFont13()); }

void Canvas::smallTextAt(int32_t x, int32_t y, const std::string& text, PegColour c) {
    screen_.drawText(&root_, PegPoint::of(x, y), text.c_str(), {c, 0, peg::kFillNone}, peg::kitFont13(), -1);
}

}  // namespace uigfx
