#pragma once
// The glyphs of the Material Design icon font, by name, rendered through FreeType, and a glyph
// laid on a drawn image.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "picture.h"

namespace uigfx {

class IconFont {
public:
    static IconFont& instance();
    bool has(const std::string& name) const { return codes_.count(name) != 0; }
    // The glyph's coverage (0-255) in a square of the side, centred.
    std::vector<uint8_t> render(const std::string& name, int32_t side);

private:
    IconFont();
    ~IconFont();
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    std::map<std::string, FT_ULong> codes_;
};

// The glyph in a square of the box's shorter side, centred, blended in the ink over the image.
void drawGlyph(Image& image, const std::string& name, const peg::PegRectangle& box, peg::PegColour ink);

// The first glyph over the upper left of the box's square, the second smaller at its lower
// right, the first cleared a little around the second so that the two stay apart.
void drawGlyphPair(Image& image, const std::string& first, const std::string& second, const peg::PegRectangle& box,
                   peg::PegColour ink);

}  // namespace uigfx
