/*
 * Draws a picture file from its manifest row: the draw functions open a Canvas of the picture's
 * size, take their colours by position in the row, paint from the ground up and hand back the
 * Image that finish makes. Buttons and icons share drawLabel, which divides a rectangle between
 * symbol and text; the symbols themselves come from drawRowSymbol. No state is kept here between
 * calls, so looks and frames can be drawn in any order.
 */
#include "owndrawings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "canvas.h"
#include "rowsymbols.h"
#include "states.h"

namespace uigfx {

using peg::PegColour;
using peg::PegPoint;
using peg::PegRectangle;

namespace {

// drawWallpaper compares the label with these same words. A name added here alone would count as a
// pattern but leave the wallpaper in its plain base colour.
const char* const kPatterns[] = {"stripes", "checks", "dots", "grid"};

// The symbol and the text of a label laid out in the rectangle: side by side in a wide one,
// the text below the symbol otherwise.
void drawLabel(Canvas& c, const std::string& symbol, const std::string& text, const PegRectangle& r, PegColour ink,
               PegColour accent, int32_t frame) {
    // A label with neither text nor symbol ends here too; the symbol table has an entry for the
    // empty name that draws nothing.
    if (text.empty()) {
        drawRowSymbol(c, symbol, r, ink, accent, frame);
        return;
    }
    if (symbol.empty()) {
        c.text(r, text, ink);
        return;
    }
    // In a box of 100 by 40 the symbol gets the 40 by 40 square at the left and the text the other
    // 60 columns, so the text has at least as much width as the symbol.
    if (r.width() >= 2 * r.height()) {
        drawRowSymbol(c, symbol, PegRectangle::sized(r.left, r.top, r.height(), r.height()), ink, accent, frame);
        c.text(PegRectangle::of(r.left + r.height(), r.top, r.right, r.bottom), text, ink);
    } else {
        // Rectangles include their right and bottom edges, so the symbol ends at row bottom - 16
        // and the text takes the 16 rows after it.
        const int32_t th = 16;
        drawRowSymbol(c, symbol, PegRectangle::of(r.left, r.top, r.right, r.bottom - th), ink, accent, frame);
        c.text(PegRectangle::of(r.left, r.bottom - th + 1, r.right, r.bottom), text, ink);
    }
}

}  // namespace

bool isPattern(const std::string& label) {
    return std::find(std::begin(kPatterns), std::end(kPatterns), label) != std::end(kPatterns);
}

Image drawPanel(const Picture& p) {
    Canvas c(p.width, p.height);
    // A row without a third colour has the same colour at both ends of the gradient, which gives a
    // flat panel.
    const PegColour top = p.colour(0), border = p.colour(1), bottom = p.colour(2, top);
    c.gradient(c.area(), top, bottom);
    c.frame(c.area(), border, 2);
    if (!p.text().empty()) c.textAt(12, 8, p.text(), border);
    if (!p.symbol().empty())
        drawRowSymbol(c, p.symbol(), PegRectangle::of(8, 8, p.width - 9, p.height - 9), border, mix(top, border, 96),
                      0);
    return c.finish(p.name);
}

Image drawButton(const Picture& p, const std::string& variant) {
    Canvas c(p.width, p.height);
    const OwnButtonLook look = ownButtonLook(p, variant);
    const PegColour face = look.face, border = look.border, ink = look.ink;
    const int32_t shift = look.shift, frameWidth = look.frameWidth;
    const PegRectangle inner = PegRectangle::of(2, 2, p.width - 3, p.height - 3);
    // A look with a shift takes no white into its top colour, so its face is flat, while the
    // others are lit from above. The frame comes afterwards and covers the edge of the face where
    // it is wider than two pixels.
    c.gradient(inner, mix(face, kWhite, shift ? 0 : 96), face);
    c.frame(c.area(), border, frameWidth);
    // The shift is added to both corners, so the label moves without changing size. A button of
    // 120 by 48 has a pad of 6; with a shift of 2 its label runs from 8, 8 to 115, 43.
    const int32_t pad = std::max(4, std::min(p.width, p.height) / 8);
    drawLabel(c, p.symbol(), p.text(),
              PegRectangle::of(pad + shift, pad + shift, p.width - 1 - pad + shift, p.height - 1 - pad + shift), ink,
              mix(face, ink, 96), 0);
    // pictureFiles joins name and variant the same way, and the two must agree for a file to be
    // found by its name.
    return c.finish(p.name + variant);
}

Image drawIcon(const Picture& p, int32_t frame) {
    Canvas c(p.width, p.height);
    const PegColour ink = p.colour(0), badge = p.colour(1), accent = p.colour(2);
    // Nearly square pictures get a disc, others a rectangle: 40 by 32 differs by 8, and 8 * 4 is
    // below 40; 40 by 30 differs by 10, and 40 is not below 40. A row without a second colour has
    // no badge.
    if (badge != kNoColour) {
        if (std::abs(p.width - p.height) * 4 < std::max(p.width, p.height))
            c.disc(c.area(), badge);
        else
            c.fill(PegRectangle::of(1, 1, p.width - 2, p.height - 2), badge);
    }
    const int32_t pad = std::max(1, std::min(p.width, p.height) / 10);
    // An animation's label names its frames, not a text. The spool turns; other symbols bob
    // down a little per frame, staying inside the padding.
    const std::string text = p.kind == "animation" ? std::string() : p.text();
    // At 64 by 64 the pad is 6 and the step 2, so frames 0 to 3 sit 0, 2, 4 and 6 pixels down, the
    // last one just touching the bottom row.
    const int32_t bob = p.kind == "animation" && p.symbol() != "spool" ? frame * std::max(1, pad / 3) : 0;
    drawLabel(c, p.symbol(), text, PegRectangle::of(pad, pad + bob, p.width - 1 - pad, p.height - 1 - pad + bob), ink,
              accent, frame);
    return c.finish(p.name);
}

// Patterns of the wallpapers, their cells scaled with the width so that a thumbnail shows
// the wallpaper small.
Image drawWallpaper(const Picture& p) {
    Canvas c(p.width, p.height);
    const PegColour base = p.colour(0), ink = p.colour(1);
    c.fill(c.area(), base);
    // A width of 800 gives cells of 40 pixels, a width of 160 cells of 8. The minimum also keeps
    // the loops below moving, as a cell of 0 would never reach the edge.
    const int32_t cell = std::max(4, p.width * 40 / 800);
    const std::string pattern = p.label;
    for (int32_t gy = 0; gy * cell < p.height; ++gy)
        for (int32_t gx = 0; gx * cell < p.width; ++gx) {
            const int32_t x = gx * cell, y = gy * cell;
            if (pattern == "checks") {
                if ((gx + gy) % 2) c.fill(PegRectangle::sized(x, y, cell, cell), ink);
            } else if (pattern == "dots") {
                const int32_t r = std::max(1, cell / 6);
                c.disc(PegRectangle::of(x + cell / 2 - r, y + cell / 2 - r, x + cell / 2 + r, y + cell / 2 + r), ink);
            } else if (pattern == "grid") {
                c.fill(PegRectangle::sized(x, y, cell, std::max(1, cell / 20)), ink);
                c.fill(PegRectangle::sized(x, y, std::max(1, cell / 20), cell), ink);
            }
        }
    // Stripes cross the whole height at 45 degrees, so they are drawn once, outside the loop over
    // cells. They start a full height left of the picture, or the lower left corner would stay
    // empty.
    if (pattern == "stripes")
        for (int32_t d = -p.height; d < p.width; d += cell)
            c.line(d, 0, d + p.height, p.height, ink, std::max(1, cell / 5));
    // A thumbnail is a swatch of its own, framed, wherever its list shows it.
    if (p.width < 200) c.frame(c.area(), mix(ink, 0x405468, 160), 2);
    return c.finish(p.name);
}

// A calibration target: the cross-hair on white, two colours only.
Image drawTarget(const Picture& p) {
    Canvas c(p.width, p.height);
    // The pen mixes a second colour of its own when there is no accent, but the cross draws with
    // the ink alone, which keeps the target to two colours.
    drawRowSymbol(c, "cross", c.area(), p.colour(0), kNoColour, 0);
    return c.finish(p.name);
}

}  // namespace uigfx
