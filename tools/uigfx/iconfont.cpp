/*
 * Turns icon names into coverage maps with FreeType and blends them into an image in one ink. A
 * single IconFont, built on first use, holds the table of code points and the open face, which
 * render resizes for the side asked. drawGlyph blends one map over the pixels, and drawGlyphPair
 * sets two glyphs apart by a cleared margin. A name or font that cannot be loaded yields a map of
 * zeros, which leaves the image as it was.
 */
#include "iconfont.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "canvas.h"

namespace uigfx {

using peg::PegColour;
using peg::PegRectangle;

IconFont& IconFont::instance() {
    static IconFont font;
    return font;
}

std::vector<uint8_t> IconFont::render(const std::string& name, int32_t side) {
    std::vector<uint8_t> cover(static_cast<size_t>(side * side), 0);
    const auto code = codes_.find(name);
    if (!face_ || code == codes_.end()) return cover;
    if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(side)) != 0) return cover;
    const FT_UInt index = FT_Get_Char_Index(face_, code->second);
    if (index == 0 || FT_Load_Glyph(face_, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) return cover;
    const FT_GlyphSlot g = face_->glyph;
    // The font's glyphs sit on a square em box: the box's top is the ascender.
    const int32_t ascent = static_cast<int32_t>(face_->size->metrics.ascender >> 6);
    // FreeType gives these metrics in 26.6 fixed point, hence the shift by 6; the descender is
    // negative below the baseline, hence the minus.
    const int32_t descent = static_cast<int32_t>(-face_->size->metrics.descender >> 6);
    // Centres the em box, then climbs from its baseline to the bitmap's first row: side 24, ascent
    // 22, descent 2 and bitmap_top 20 give 0 + 22 - 20 = 2.
    const int32_t top = (side - (ascent + descent)) / 2 + ascent - g->bitmap_top;
    const int32_t left = (side - static_cast<int32_t>(g->advance.x >> 6)) / 2 + g->bitmap_left;
    for (int32_t y = 0; y < static_cast<int32_t>(g->bitmap.rows); ++y)
        for (int32_t x = 0; x < static_cast<int32_t>(g->bitmap.width); ++x) {
            const int32_t px = left + x, py = top + y;
            if (px < 0 || py < 0 || px >= side || py >= side) continue;
            // Rows are pitch bytes apart, which may be more than the bitmap's width.
            cover[static_cast<size_t>(py * side + px)] = g->bitmap.buffer[y * g->bitmap.pitch + x];
        }
    return cover;
}

IconFont::IconFont() {
    // "name": hex, one a line, in the icon set's Sass map of code points.
    std::ifstream in(TQX_ICON_CODEPOINTS);
    std::string line;
    while (std::getline(in, line)) {
        const size_t open = line.find('"'), close = line.find('"', open + 1), colon = line.find(':', close + 1);
        if (open == std::string::npos || close == std::string::npos || colon == std::string::npos) continue;
        // A line "home": F2DC, stores 0xF2DC under home, as strtoul stops at the comma; a repeated
        // name keeps its last code.
        codes_[line.substr(open + 1, close - open - 1)] =
            static_cast<FT_ULong>(std::strtoul(line.c_str() + colon + 1, nullptr, 16));
    }
    // A null face_ is the sign of failure that render tests.
    if (FT_Init_FreeType(&library_) == 0 && FT_New_Face(library_, TQX_ICON_FONT, 0, &face_) != 0) face_ = nullptr;
}

IconFont::~IconFont() {
    // The face goes first, because closing the library frees its faces too.
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
}

namespace {

// The image's pixel at (x, y) blended toward c by the weight (0-255).
void blend(Image& image, int32_t x, int32_t y, PegColour c, int32_t weight) {
    // Zero weight must leave here: otherwise the last step would turn untouched transparent pixels
    // opaque.
    if (x < 0 || y < 0 || x >= image.width || y >= image.height || weight <= 0) return;
    PegColour& p = image.pixels[static_cast<size_t>(y * image.width + x)];
    // Stretches 0-255 to 0-256, so that full coverage (255 + 1) gives the pure ink.
    p = mix(p, c, weight + (weight >> 7));
    if (p == kWhite) p = kWhite - 0x010101;  // a glyph's fringe is never the transparent colour
}

}  // namespace

void drawGlyph(Image& image, const std::string& name, const PegRectangle& box, PegColour ink) {
    const int32_t side = std::min(box.width(), box.height());
    const std::vector<uint8_t> cover = IconFont::instance().render(name, side);
    const int32_t x0 = box.left + (box.width() - side) / 2, y0 = box.top + (box.height() - side) / 2;
    for (int32_t y = 0; y < side; ++y)
        for (int32_t x = 0; x < side; ++x) blend(image, x0 + x, y0 + y, ink, cover[static_cast<size_t>(y * side + x)]);
}

void drawGlyphPair(Image& image, const std::string& first, const std::string& second, const PegRectangle& box,
                   PegColour ink) {
    const int32_t side = std::min(box.width(), box.height());
    const int32_t x0 = box.left + (box.width() - side) / 2, y0 = box.top + (box.height() - side) / 2;
    // A side of 48 gives 36, 26 and a gap of 2; the second glyph starts at 22 and so overlaps the
    // first.
    const int32_t big = side * 3 / 4, small = side * 11 / 20, gap = std::max(1, side / 24);
    // Copied before the first glyph is drawn, so that the margin gets the background back.
    const Image before = image;
    drawGlyph(image, first, PegRectangle::sized(x0, y0, big, big), ink);
    const int32_t sx = x0 + side - small, sy = y0 + side - small;
    const std::vector<uint8_t> cover = IconFont::instance().render(second, small);
    for (int32_t y = -gap; y < small + gap; ++y)
        for (int32_t x = -gap; x < small + gap; ++x) {
            // True within gap pixels of a clearly covered pixel of the second glyph; coverage up
            // to 64 counts as fringe.
            bool near = false;
            for (int32_t dy = -gap; dy <= gap && !near; ++dy)
                for (int32_t dx = -gap; dx <= gap && !near; ++dx) {
                    const int32_t cx = x + dx, cy = y + dy;
                    near = cx >= 0 && cy >= 0 && cx < small && cy < small &&
                           cover[static_cast<size_t>(cy * small + cx)] > 64;
                }
            const int32_t px = sx + x, py = sy + y;
            if (near && px >= 0 && py >= 0 && px < image.width && py < image.height)
                image.pixels[static_cast<size_t>(py * image.width + px)] =
                    before.pixels[static_cast<size_t>(py * image.width + px)];
        }
    // Drawn after the clearing, which would otherwise erase it.
    drawGlyph(image, second, PegRectangle::sized(sx, sy, small, small), ink);
}

}  // namespace uigfx
