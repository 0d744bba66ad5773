// Renders free outline fonts in monochrome into the kit's font pages.
//
//   genuifont source <regular.ttf> <out.cpp>
//       the kit's built-in fonts as C++ source of the package peg
//   genuifont files <regular.ttf> <bold.ttf> <japanese font or -> <folder>
//       the UI's font files (a file of magic 0x34 0x12, 144 filler bytes and the pages)
//
// Sizes are line heights in pixels (ascent + descent). The file fonts: small 11, medium 13,
// default 16 and bold 16; 16 pixels is the tallest size that keeps a 350-character text in the
// keyboard cards' text field on few lines and a key label inside a 64-pixel button. The letters
// fill the line: the pixel size is the largest whose hinted ASCII glyphs fit it.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Range {
    uint32_t first;
    uint32_t last;
};

// Latin-1, the Windows-1252 punctuation the texts use, and the Cyrillic keys. The first page
// holds "?", the kit's stand-in for a missing character.
const std::vector<Range> kUiPages = {{0x20, 0x7E},     {0xA0, 0xFF},     {0x20AC, 0x20AC},
                                     {0x2018, 0x201E}, {0x2022, 0x2022}, {0x2026, 0x2026},
                                     {0x2030, 0x2030}, {0x2122, 0x2122}, {0x0401, 0x045F}};
const std::vector<Range> kKanaPages = {{0x3040, 0x30FF}};

struct Page {
    uint8_t ascent = 0;
    uint8_t descent = 0;
    uint8_t height = 0;
    uint16_t bytesPerLine = 0;
    uint16_t first = 0;
    uint16_t last = 0;
    std::vector<uint16_t> offsets;
    std::vector<uint8_t> data;
};

struct Glyph {
    int32_t width = 0;
    std::vector<std::vector<bool>> rows;  // height rows of width bits
};

class Renderer {
public:
    // largest: the largest pixel size to take (0: as the line height allows).
    Renderer(FT_Library library, const std::string& path, int32_t lineHeight, int32_t largest = 0)
        : height_(lineHeight) {
        if (FT_New_Face(library, path.c_str(), 0, &face_) != 0) {
            std::fprintf(stderr, "genuifont: cannot open %s\n", path.c_str());
            face_ = nullptr;
            return;
        }
        // The largest pixel size whose printable ASCII glyphs, as hinted and rendered, fit the line
        // height: the letters fill the line (the face's own ascender keeps room for accents on
        // capitals, which left small type a cap height of 6 pixels in 11). A taller glyph is drawn
        // at the largest size that fits it.
        for (size_ = largest > 0 ? std::min(largest, lineHeight) : lineHeight; size_ > 4; --size_) {
            int32_t above = 0, below = 0;
            if (!extent(size_, 0x21, 0x7E, above, below)) break;
            if (above + below <= lineHeight) break;
        }
        // Hinting snaps the capitals' height: of the sizes that give the same, the smallest, whose
        // letters are narrowest.
        const int32_t cap = capHeight(size_);
        while (size_ > 5 && capHeight(size_ - 1) == cap) --size_;
        int32_t above = 0, below = 0;
        extent(size_, 0x21, 0x7E, above, below);
        descent_ = std::min(below, lineHeight);
        ascent_ = lineHeight - descent_;  // spare lines above the letters
    }
    ~Renderer() {
        if (face_) FT_Done_Face(face_);
    }
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool ok() const { return face_ != nullptr; }
    int32_t ascent() const { return ascent_; }
    int32_t descent() const { return height_ - ascent_; }

    Glyph render(uint32_t code) const {
        Glyph g;
        g.rows.assign(static_cast<size_t>(height_), {});
        const FT_UInt index = code < 0x20 ? 0 : FT_Get_Char_Index(face_, code);
        if (index == 0) return g;
        // The line's size, or a smaller one for a glyph that reaches above or below the line.
        int32_t size = size_;
        for (; size > 4; --size) {
            if (!load(size, index)) return g;
            const FT_GlyphSlot slot = face_->glyph;
            const int32_t top = slot->bitmap_top;
            const int32_t bottom = static_cast<int32_t>(slot->bitmap.rows) - slot->bitmap_top;
            if (top <= ascent_ && bottom <= descent_) break;
        }
        if (size != size_ && !load(size_, index)) return g;
        const int32_t advance = static_cast<int32_t>((face_->glyph->advance.x + 32) >> 6);
        if (size != size_ && !load(size, index)) return g;
        const FT_GlyphSlot slot = face_->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        const int32_t bitmapWidth = static_cast<int32_t>(bm.width);
        // The glyph keeps its advance: its bitmap moves left into the cell rather than widen it
        // (a widened cell shows as a gap after the letter: "Decorativ e").
        int32_t x0 = std::max(0, static_cast<int32_t>(slot->bitmap_left));
        if (x0 + bitmapWidth > advance) x0 = std::max(0, advance - bitmapWidth);
        if (size != size_) x0 = std::max(0, (advance - bitmapWidth) / 2);
        int32_t width = std::max(advance, x0 + bitmapWidth);
        // Small type sets its letters at most one blank column apart, the column at the right of
        // each: two side bearings of a pixel read as a space between letters ("Ov al").
        int32_t inkLeft = 0, inkRight = -1;
        inkColumns(bm, inkLeft, inkRight);
        if (size_ <= kTightSize && inkRight >= inkLeft) {
            const int32_t ink = inkRight - inkLeft + 1;
            width = std::min(width, ink + 1);
            x0 = -inkLeft;
        }
        g.width = width;
        for (auto& row : g.rows) row.assign(static_cast<size_t>(g.width), false);
        const int32_t y0 = ascent_ - slot->bitmap_top;
        for (uint32_t r = 0; r < bm.rows; ++r) {
            const int32_t y = y0 + static_cast<int32_t>(r);
            if (y < 0 || y >= height_) continue;
            for (uint32_t c = 0; c < bm.width; ++c) {
                const int32_t x = x0 + static_cast<int32_t>(c);
                if (inked(bm, r, c) && x >= 0 && x < g.width)
                    g.rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = true;
            }
        }
        return g;
    }

private:
    // The largest pixel size set tight.
    static constexpr int32_t kTightSize = 12;

    static bool inked(const FT_Bitmap& bm, uint32_t row, uint32_t column) {
        const uint8_t* line = bm.buffer + static_cast<ptrdiff_t>(row) * bm.pitch;
        return bm.pixel_mode == FT_PIXEL_MODE_MONO ? (line[column / 8] & (0x80 >> (column % 8))) != 0
                                                   : line[column] >= 128;
    }

    // The first and last bitmap columns with ink (last < first for none).
    static void inkColumns(const FT_Bitmap& bm, int32_t& first, int32_t& last) {
        first = static_cast<int32_t>(bm.width);
        last = -1;
        for (uint32_t r = 0; r < bm.rows; ++r) {
            for (uint32_t c = 0; c < bm.width; ++c) {
                if (!inked(bm, r, c)) continue;
                first = std::min(first, static_cast<int32_t>(c));
                last = std::max(last, static_cast<int32_t>(c));
            }
        }
    }

    // The glyph rendered hinted in monochrome at the pixel size, in the face's slot.
    bool load(int32_t size, FT_UInt index) const {
        return FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(size)) == 0 &&
               FT_Load_Glyph(face_, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) == 0;
    }
    // The height of "H" at the pixel size.
    int32_t capHeight(int32_t size) const {
        const FT_UInt index = FT_Get_Char_Index(face_, 'H');
        return index != 0 && load(size, index) ? static_cast<int32_t>(face_->glyph->bitmap.rows) : 0;
    }
    // How far the glyphs of the codes reach above and below the baseline at the pixel size.
    bool extent(int32_t size, uint32_t first, uint32_t last, int32_t& above, int32_t& below) const {
        above = below = 0;
        for (uint32_t code = first; code <= last; ++code) {
            const FT_UInt index = FT_Get_Char_Index(face_, code);
            if (index == 0) continue;
            if (!load(size, index)) return false;
            const FT_GlyphSlot slot = face_->glyph;
            above = std::max(above, static_cast<int32_t>(slot->bitmap_top));
            below = std::max(below, static_cast<int32_t>(slot->bitmap.rows) - slot->bitmap_top);
        }
        return true;
    }

    FT_Face face_ = nullptr;
    int32_t height_;
    int32_t size_ = 4;
    int32_t ascent_ = 0;
    int32_t descent_ = 0;
};

Page makePage(const Renderer& renderer, Range range, int32_t height, int32_t ascent, int32_t descent) {
    std::vector<Glyph> glyphs;
    for (uint32_t c = range.first; c <= range.last; ++c) glyphs.push_back(renderer.render(c));
    Page page;
    page.ascent = static_cast<uint8_t>(ascent);
    page.descent = static_cast<uint8_t>(descent);
    page.height = static_cast<uint8_t>(height);
    page.first = static_cast<uint16_t>(range.first);
    page.last = static_cast<uint16_t>(range.last);
    uint32_t bits = 0;
    for (const Glyph& g : glyphs) {
        page.offsets.push_back(static_cast<uint16_t>(bits));
        bits += static_cast<uint32_t>(g.width);
    }
    page.offsets.push_back(static_cast<uint16_t>(bits));
    page.bytesPerLine = static_cast<uint16_t>(std::max<uint32_t>((bits + 7) / 8, 1));
    page.data.assign(static_cast<size_t>(page.bytesPerLine) * height, 0);
    for (size_t i = 0; i < glyphs.size(); ++i)
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < glyphs[i].width; ++x)
                if (glyphs[i].rows[static_cast<size_t>(y)][static_cast<size_t>(x)]) {
                    const uint32_t bit = page.offsets[i] + static_cast<uint32_t>(x);
                    page.data[static_cast<size_t>(y) * page.bytesPerLine + bit / 8] |=
                        static_cast<uint8_t>(0x80 >> (bit % 8));
                }
    return page;
}

std::vector<Page> makeFont(FT_Library library, const std::string& path, int32_t height,
                           const std::vector<Range>& ranges, int32_t largest = 0) {
    Renderer renderer(library, path, height, largest);
    std::vector<Page> pages;
    if (!renderer.ok()) return pages;
    for (Range r : ranges) pages.push_back(makePage(renderer, r, height, renderer.ascent(), renderer.descent()));
    return pages;
}

void put16(std::string& out, uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

bool writeFontFile(const std::string& path, const std::vector<Page>& pages) {
    std::string out;
    out += '\x34';
    out += '\x12';
    out.append(144, '\0');
    for (const Page& p : pages) {
        out += '\0';  // type flags
        out += static_cast<char>(p.ascent);
        out += static_cast<char>(p.descent);
        out += static_cast<char>(p.height);
        put16(out, p.bytesPerLine);
        put16(out, p.first);
        put16(out, p.last);
        out.append(14, '\0');
        put16(out, static_cast<uint32_t>(p.offsets.size()));
        for (uint16_t o : p.offsets) put16(out, o);
        const auto length = static_cast<uint32_t>(p.data.size());
        put16(out, length & 0xFFFF);
        put16(out, length >> 16);
        out.append(reinterpret_cast<const char*>(p.data.data()), p.data.size());
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
}

void writeArray(std::ostringstream& out, const std::string& type, const std::string& name,
                const std::vector<uint32_t>& values) {
    out << "const " << type << ' ' << name << "[] = {";
    for (size_t i = 0; i < values.size(); ++i) out << (i % 16 == 0 ? "\n    " : " ") << values[i] << ',';
    out << "\n};\n";
}

void writeSourceFont(std::ostringstream& out, const std::string& name, const std::vector<Page>& pages) {
    out << "namespace {\n";
    for (size_t i = 0; i < pages.size(); ++i) {
        const Page& p = pages[i];
        writeArray(out, "uint16_t", name + "Offsets" + std::to_string(i),
                   std::vector<uint32_t>(p.offsets.begin(), p.offsets.end()));
        writeArray(out, "uint8_t", name + "Data" + std::to_string(i),
                   std::vector<uint32_t>(p.data.begin(), p.data.end()));
    }
    out << "}  // namespace\n\nconst PegFont " << name << "[] = {\n";
    for (size_t i = 0; i < pages.size(); ++i) {
        const Page& p = pages[i];
        out << "    {0, " << int{p.ascent} << ", " << int{p.descent} << ", " << int{p.height} << ", " << p.bytesPerLine
            << ", " << p.first << ", " << p.last << ", " << name << "Offsets" << i << ", "
            << (i + 1 < pages.size() ? "&" + name + "[" + std::to_string(i + 1) + "]" : std::string("nullptr")) << ", "
            << name << "Data" << i << ", sizeof " << name << "Data" << i << "},\n";
    }
    out << "};\n\n";
}

bool writeSource(FT_Library library, const std::string& regular, const std::string& path) {
    const auto kit13 = makeFont(library, regular, 13, kUiPages);
    const auto kit16 = makeFont(library, regular, 16, kUiPages);
    // The program's font: one page of the codes 0 to 255, ascent 13 and no descent.
    auto program13 = makeFont(library, regular, 13, {{0x00, 0xFF}});
    if (kit13.empty() || kit16.empty() || program13.empty()) return false;
    program13[0].ascent = 13;
    program13[0].descent = 0;
    std::ostringstream out;
    out << "// Generated by tools/uifont from DejaVu Sans: do not edit.\n#include \"peg/pegfont.h\"\n\n"
           "namespace peg {\n\n";
    writeSourceFont(out, "kKitFont13", kit13);
    writeSourceFont(out, "kKitFont16", kit16);
    writeSourceFont(out, "kProgramFont13", program13);
    out << "const PegFont* kitFont13() { return kKitFont13; }\n"
           "const PegFont* kitFont16() { return kKitFont16; }\n"
           "const PegFont* programFont13() { return kProgramFont13; }\n\n}  // namespace peg\n";
    std::ofstream file(path, std::ios::trunc);
    file << out.str();
    return static_cast<bool>(file);
}

bool writeFiles(FT_Library library, const std::string& regular, const std::string& bold, const std::string& japanese,
                const std::string& folder) {
    const std::pair<const char*, std::vector<Page>> fonts[] = {
        {"ui_font_small.bin", makeFont(library, regular, 11, kUiPages)},
        // The medium font titles the 70-pixel pattern tiles of the single selection ("05Overcast"):
        // pixel size 11, where they fit, one below what its line holds.
        {"ui_font_medium.bin", makeFont(library, regular, 13, kUiPages, 11)},
        {"ui_font_default.bin", makeFont(library, regular, 16, kUiPages)},
        {"ui_font_bold.bin", makeFont(library, bold, 16, kUiPages)},
    };
    for (const auto& [name, pages] : fonts)
        if (pages.empty() || !writeFontFile(folder + "/" + name, pages)) return false;
    if (japanese != "-") {
        const auto kana = makeFont(library, japanese, 16, kKanaPages);
        if (kana.empty() || !writeFontFile(folder + "/ui_font_default_japanese.bin", kana)) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    FT_Library library;
    if (FT_Init_FreeType(&library) != 0) return 1;
    bool ok = false;
    if (args.size() == 3 && args[0] == "source")
        ok = writeSource(library, args[1], args[2]);
    else if (args.size() == 5 && args[0] == "files")
        ok = writeFiles(library, args[1], args[2], args[3], args[4]);
    else
        std::fprintf(stderr,
                     "usage: genuifont source <regular> <out.cpp> | files <regular> <bold> <japanese|-> <folder>\n");
    FT_Done_FreeType(library);
    if (!ok) std::fprintf(stderr, "genuifont: failed\n");
    return ok ? 0 : 1;
}
