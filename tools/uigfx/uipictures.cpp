#include "uipictures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <sstream>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "peg/l32screen.h"
#include "peg/pegfont.h"
#include "peg/pegthing.h"

namespace uigfx {

using peg::PegColour;
using peg::PegPoint;
using peg::PegRectangle;

const char* const kButtonVariants[5] = {"NORMAL", "PRESSED", "DISABLED", "SELECTED", "ALTERNATE"};

namespace {

constexpr PegColour kWhite = 0xFFFFFF;
constexpr double kPi = 3.14159265358979323846;

const char* const kSymbols[] = {"",      "plus",   "minus", "play",   "pause",     "left",  "right",  "up",
                                "down",  "close",  "alert", "ripple", "hourglass", "led",   "switch", "save",
                                "power", "pedal",  "foot",  "needle", "marker",    "frame", "flag",   "spool",
                                "cross", "circle", "heart", "wave",   "line"};
const char* const kPatterns[] = {"stripes", "checks", "dots", "grid"};

// a + (b - a) x weight / 256, channel by channel.
PegColour mix(PegColour a, PegColour b, int32_t weight) {
    PegColour out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int32_t ca = static_cast<int32_t>((a >> shift) & 0xFF), cb = static_cast<int32_t>((b >> shift) & 0xFF);
        out |= static_cast<PegColour>(ca + (cb - ca) * weight / 256) << shift;
    }
    return out;
}

// A picture drawn with the kit: a screen of the picture's size, white until drawn on.
class Canvas {
public:
    Canvas(int32_t width, int32_t height)
        : area_(PegRectangle::sized(0, 0, width, height)), screen_(area_), root_(area_) {
        screen_.invalidate(area_);
        screen_.beginDraw(&root_);
        fill(area_, kWhite);
    }

    Image finish(const std::string& name) {
        screen_.endDraw();
        Image image{name, area_.width(), area_.height(), {}};
        for (int32_t y = 0; y < image.height; ++y) {
            const PegColour* row = screen_.scanLines()[y];
            image.pixels.insert(image.pixels.end(), row, row + image.width);
        }
        return image;
    }

    const PegRectangle& area() const { return area_; }
    void fill(const PegRectangle& r, PegColour c) { screen_.rectangle(&root_, r, {c, c, peg::kFillPlain}, 0); }
    void frame(const PegRectangle& r, PegColour c, int32_t width) {
        screen_.rectangle(&root_, r, {c, 0, peg::kFillNone}, width);
    }
    void line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, PegColour c, int32_t width) {
        screen_.line(&root_, x1, y1, x2, y2, {c, 0, peg::kFillNone}, width);
    }
    void disc(const PegRectangle& r, PegColour c) { screen_.ellipse(&root_, r, {c, c, peg::kFillPlain}, 0); }
    void ring(const PegRectangle& r, PegColour c, int32_t width) {
        screen_.ellipse(&root_, r, {c, 0, peg::kFillNone}, width);
    }
    void polygon(std::initializer_list<PegPoint> points, PegColour c) { polygonOf(std::vector<PegPoint>(points), c); }
    void polygonOf(const std::vector<PegPoint>& p, PegColour c) {
        screen_.polygon(&root_, p.data(), static_cast<int32_t>(p.size()), {c, c, peg::kFillPlain}, 0);
    }
    // Top-to-bottom blend from a to b.
    void gradient(const PegRectangle& r, PegColour a, PegColour b) {
        for (int32_t y = r.top; y <= r.bottom; ++y)
            fill(PegRectangle::of(r.left, y, r.right, y), mix(a, b, (y - r.top) * 256 / std::max(1, r.height() - 1)));
    }
    const peg::PegFont* fontFor(const std::string& text, int32_t width, int32_t height) {
        const peg::PegFont* large = peg::kitFont16();
        if (height >= 24 && screen_.textWidth(text.c_str(), large) <= width) return large;
        return peg::kitFont13();
    }
    // The text centred in the rectangle.
    void text(const PegRectangle& r, const std::string& text, PegColour c) {
        const peg::PegFont* font = fontFor(text, r.width(), r.height());
        const int32_t w = screen_.textWidth(text.c_str(), font), h = screen_.textHeight(text.c_str(), font);
        screen_.drawText(&root_, PegPoint::of(r.left + (r.width() - w) / 2, r.top + (r.height() - h) / 2), text.c_str(),
                         {c, 0, peg::kFillNone}, font, -1);
    }
    void textAt(int32_t x, int32_t y, const std::string& text, PegColour c) {
        screen_.drawText(&root_, PegPoint::of(x, y), text.c_str(), {c, 0, peg::kFillNone}, peg::kitFont16(), -1);
    }

private:
    PegRectangle area_;
    peg::L32Screen screen_;
    peg::PegThing root_;
};

// ---------------------------------------------------------------------------------------------
// The one visual language of the machine's screen: one palette, one stroke, one corner radius.

constexpr PegColour kFaceTop = 0xF6F8FB;  // a face's gradient, top to bottom
constexpr PegColour kFaceBottom = 0xD9E2EB;
constexpr PegColour kGroundTop = 0xEEF2F6;  // a background's gradient
constexpr PegColour kGroundBottom = 0xDCE3EA;
constexpr PegColour kEdge = 0x7D8FA1;
constexpr PegColour kInk = 0x1C3044;
constexpr PegColour kAccent = 0x2A66B0;  // selected
constexpr PegColour kWarm = 0xD07A1E;    // alternate
constexpr PegColour kAlarm = 0xB8322A;   // changed
constexpr PegColour kGrey = 0xC9CED4;    // disabled

// The faces that light texts lie on, each with the ink that reads on it: dark (white, yellow and
// grey texts; the status bar's grey 969696 reads at 4.9:1 at its top), mid (black and white texts
// both) and black (white and pure red texts both, red reading at 4.5:1 on nothing lighter).
constexpr PegColour kDarkTop = 0x1C2A3A, kDarkBottom = 0x141E2A, kDarkInk = 0xEAF0F6, kDarkAccent = 0x8DB8E8;
constexpr PegColour kMidTop = 0x6E7782, kMidBottom = 0x6E7782, kMidInk = 0x0A121A;  // black and white read at 4.5:1
struct Tone {
    const char* word;
    PegColour top, bottom, ink, accent;
};
constexpr Tone kTones[] = {{"on-dark", kDarkTop, kDarkBottom, kDarkInk, kDarkAccent},
                           {"on-mid", kMidTop, kMidBottom, kMidInk, kAccent},
                           {"on-black", 0x10161E, 0x080C12, kDarkInk, kDarkAccent}};

// A drawing's tone (its last word, " on-dark", " on-mid" or " on-black"; none without one) and the
// drawing without it.
const Tone* toneOf(const std::string& drawing, std::string* bare = nullptr) {
    for (const Tone& tone : kTones) {
        const std::string word = std::string(" ") + tone.word;
        if (drawing.size() > word.size() && drawing.compare(drawing.size() - word.size(), word.size(), word) == 0) {
            if (bare) *bare = drawing.substr(0, drawing.size() - word.size());
            return &tone;
        }
    }
    if (bare) *bare = drawing;
    return nullptr;
}

int32_t strokeOf(int32_t side) { return std::max(2, side / 16); }
int32_t radiusOf(int32_t w, int32_t h) { return std::min(8, std::min(w, h) / 6); }

// A rectangle with rounded corners, filled top-to-bottom from a to b; the corners stay white.
void roundedFace(Canvas& c, const PegRectangle& r, PegColour a, PegColour b, PegColour edge, int32_t edgeWidth) {
    const int32_t radius = radiusOf(r.width(), r.height());
    for (int32_t y = r.top; y <= r.bottom; ++y) {
        int32_t inset = 0;
        const int32_t dy = y < r.top + radius      ? r.top + radius - y
                           : y > r.bottom - radius ? y - (r.bottom - radius)
                                                   : 0;
        if (dy > 0)
            inset =
                radius - static_cast<int32_t>(std::lround(std::sqrt(static_cast<double>(radius * radius - dy * dy))));
        const int32_t edgeRow = y - r.top < edgeWidth || r.bottom - y < edgeWidth;
        const PegColour fill = mix(a, b, (y - r.top) * 256 / std::max(1, r.height() - 1));
        if (edgeRow) {
            c.fill(PegRectangle::of(r.left + inset, y, r.right - inset, y), edge);
        } else {
            c.fill(PegRectangle::of(r.left + inset, y, r.right - inset, y), edge);
            const int32_t side = std::max(edgeWidth, dy > 0 ? edgeWidth + 1 : edgeWidth);
            if (r.right - inset - side >= r.left + inset + side)
                c.fill(PegRectangle::of(r.left + inset + side, y, r.right - inset - side, y), fill);
        }
    }
}

// The glyphs of the Material Design icon font, by name, rendered through FreeType.
class IconFont {
public:
    static IconFont& instance() {
        static IconFont font;
        return font;
    }
    bool has(const std::string& name) const { return codes_.count(name) != 0; }
    // The glyph's coverage (0-255) in a square of the side, centred.
    std::vector<uint8_t> render(const std::string& name, int32_t side) {
        std::vector<uint8_t> cover(static_cast<size_t>(side * side), 0);
        const auto code = codes_.find(name);
        if (!face_ || code == codes_.end()) return cover;
        if (FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(side)) != 0) return cover;
        const FT_UInt index = FT_Get_Char_Index(face_, code->second);
        if (index == 0 || FT_Load_Glyph(face_, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) return cover;
        const FT_GlyphSlot g = face_->glyph;
        // The font's glyphs sit on a square em box: the box's top is the ascender.
        const int32_t ascent = static_cast<int32_t>(face_->size->metrics.ascender >> 6);
        const int32_t descent = static_cast<int32_t>(-face_->size->metrics.descender >> 6);
        const int32_t top = (side - (ascent + descent)) / 2 + ascent - g->bitmap_top;
        const int32_t left = (side - static_cast<int32_t>(g->advance.x >> 6)) / 2 + g->bitmap_left;
        for (int32_t y = 0; y < static_cast<int32_t>(g->bitmap.rows); ++y)
            for (int32_t x = 0; x < static_cast<int32_t>(g->bitmap.width); ++x) {
                const int32_t px = left + x, py = top + y;
                if (px < 0 || py < 0 || px >= side || py >= side) continue;
                cover[static_cast<size_t>(py * side + px)] = g->bitmap.buffer[y * g->bitmap.pitch + x];
            }
        return cover;
    }

private:
    IconFont() {
        // "name": hex, one a line, in the icon set's Sass map of code points.
        std::ifstream in(TQX_ICON_CODEPOINTS);
        std::string line;
        while (std::getline(in, line)) {
            const size_t open = line.find('"'), close = line.find('"', open + 1), colon = line.find(':', close + 1);
            if (open == std::string::npos || close == std::string::npos || colon == std::string::npos) continue;
            codes_[line.substr(open + 1, close - open - 1)] =
                static_cast<FT_ULong>(std::strtoul(line.c_str() + colon + 1, nullptr, 16));
        }
        if (FT_Init_FreeType(&library_) == 0 && FT_New_Face(library_, TQX_ICON_FONT, 0, &face_) != 0) face_ = nullptr;
    }
    ~IconFont() {
        if (face_) FT_Done_Face(face_);
        if (library_) FT_Done_FreeType(library_);
    }
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
    std::map<std::string, FT_ULong> codes_;
};

// The image's pixel at (x, y) blended toward c by the weight (0-255).
void blend(Image& image, int32_t x, int32_t y, PegColour c, int32_t weight) {
    if (x < 0 || y < 0 || x >= image.width || y >= image.height || weight <= 0) return;
    PegColour& p = image.pixels[static_cast<size_t>(y * image.width + x)];
    p = mix(p, c, weight + (weight >> 7));
    if (p == kWhite) p = kWhite - 0x010101;  // a glyph's fringe is never the transparent colour
}

void drawGlyph(Image& image, const std::string& name, const PegRectangle& box, PegColour ink) {
    const int32_t side = std::min(box.width(), box.height());
    const std::vector<uint8_t> cover = IconFont::instance().render(name, side);
    const int32_t x0 = box.left + (box.width() - side) / 2, y0 = box.top + (box.height() - side) / 2;
    for (int32_t y = 0; y < side; ++y)
        for (int32_t x = 0; x < side; ++x) blend(image, x0 + x, y0 + y, ink, cover[static_cast<size_t>(y * side + x)]);
}

// Two glyphs "FIRST+SECOND" of the icon font, each known.
bool glyphPairOf(const std::string& drawing, std::string& first, std::string& second) {
    const size_t plus = drawing.find('+');
    if (plus == std::string::npos) return false;
    first = drawing.substr(0, plus);
    second = drawing.substr(plus + 1);
    return IconFont::instance().has(first) && IconFont::instance().has(second);
}

// The first glyph over the upper left of the box's square, the second smaller at its lower
// right, the first cleared a little around the second so that the two stay apart.
void drawGlyphPair(Image& image, const std::string& first, const std::string& second, const PegRectangle& box,
                   PegColour ink) {
    const int32_t side = std::min(box.width(), box.height());
    const int32_t x0 = box.left + (box.width() - side) / 2, y0 = box.top + (box.height() - side) / 2;
    const int32_t big = side * 3 / 4, small = side * 11 / 20, gap = std::max(1, side / 24);
    const Image before = image;
    drawGlyph(image, first, PegRectangle::sized(x0, y0, big, big), ink);
    const int32_t sx = x0 + side - small, sy = y0 + side - small;
    const std::vector<uint8_t> cover = IconFont::instance().render(second, small);
    for (int32_t y = -gap; y < small + gap; ++y)
        for (int32_t x = -gap; x < small + gap; ++x) {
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
    drawGlyph(image, second, PegRectangle::sized(sx, sy, small, small), ink);
}

// A square of the box's shorter side, centred in it.
PegRectangle square(const PegRectangle& box) {
    const int32_t s = std::min(box.width(), box.height());
    return PegRectangle::sized(box.left + (box.width() - s) / 2, box.top + (box.height() - s) / 2, s, s);
}

PegPoint at(int32_t x, int32_t y) { return PegPoint::of(x, y); }

// A symbol filling the box; the frame counts an animation's steps.
void drawSymbol(Canvas& c, const std::string& symbol, const PegRectangle& box, PegColour ink, PegColour accent,
                int32_t frame) {
    const PegRectangle sq = square(box);
    const int32_t s = sq.width(), x = sq.left, y = sq.top;
    const int32_t m = s / 2, t = std::max(2, s / 8);  // middle, stroke
    const int32_t cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
    const PegColour second = accent == kNoColour ? mix(ink, kWhite, 128) : accent;
    if (symbol == "plus" || symbol == "minus") {
        c.fill(PegRectangle::of(x + s / 5, y + m - t / 2, x + s - 1 - s / 5, y + m - t / 2 + t - 1), ink);
        if (symbol == "plus")
            c.fill(PegRectangle::of(x + m - t / 2, y + s / 5, x + m - t / 2 + t - 1, y + s - 1 - s / 5), ink);
    } else if (symbol == "play") {
        c.polygon({at(x + s * 3 / 8, y + s / 4), at(x + s * 3 / 4, y + m), at(x + s * 3 / 8, y + s * 3 / 4)}, ink);
    } else if (symbol == "pause") {
        c.fill(PegRectangle::of(x + s * 5 / 16, y + s / 4, x + s * 7 / 16, y + s * 3 / 4), ink);
        c.fill(PegRectangle::of(x + s * 9 / 16, y + s / 4, x + s * 11 / 16, y + s * 3 / 4), ink);
    } else if (symbol == "left" || symbol == "right" || symbol == "up" || symbol == "down") {
        // An arrow head and its shaft, drawn pointing right and turned.
        auto turn = [&](int32_t along, int32_t across) {
            if (symbol == "right") return at(x + along, y + across);
            if (symbol == "left") return at(x + s - 1 - along, y + across);
            if (symbol == "down") return at(x + across, y + along);
            return at(x + across, y + s - 1 - along);
        };
        c.polygon({turn(s / 2, s / 5), turn(s * 4 / 5, m), turn(s / 2, s * 4 / 5)}, ink);
        c.polygon(
            {turn(s / 5, m - t / 2), turn(s / 2 + 1, m - t / 2), turn(s / 2 + 1, m + t / 2), turn(s / 5, m + t / 2)},
            ink);
    } else if (symbol == "close") {
        c.line(x + s / 4, y + s / 4, x + s * 3 / 4, y + s * 3 / 4, ink, t);
        c.line(x + s * 3 / 4, y + s / 4, x + s / 4, y + s * 3 / 4, ink, t);
    } else if (symbol == "alert") {
        c.polygon({at(x + m, y + 1), at(x + s - 2, y + s - 2), at(x + 1, y + s - 2)}, ink);
        c.polygon({at(x + m, y + 1 + t * 2), at(x + s - 2 - t * 2, y + s - 2 - t), at(x + 1 + t * 2, y + s - 2 - t)},
                  second);
        c.fill(PegRectangle::of(x + m - t / 2, y + s * 3 / 8, x + m - t / 2 + t - 1, y + s * 5 / 8), ink);
        c.fill(PegRectangle::of(x + m - t / 2, y + s * 11 / 16, x + m - t / 2 + t - 1, y + s * 11 / 16 + t - 1), ink);
    } else if (symbol == "ripple") {
        for (int32_t r = s / 2 - 1, k = 0; r > 2; r -= s / 6, ++k)
            c.ring(PegRectangle::of(cx - r, cy - r, cx + r, cy + r), k % 2 ? second : ink, std::max(1, s / 16));
    } else if (symbol == "hourglass") {
        c.fill(PegRectangle::sized(x + s / 8, y + 1, s - s / 4, t), ink);
        c.fill(PegRectangle::sized(x + s / 8, y + s - 1 - t, s - s / 4, t), ink);
        c.polygon({at(x + s / 4, y + t + 1), at(x + s * 3 / 4, y + t + 1), at(x + m, y + m)}, ink);
        c.polygon({at(x + m, y + m), at(x + s * 3 / 4, y + s - 2 - t), at(x + s / 4, y + s - 2 - t)}, ink);
        c.polygon({at(x + m, y + m + s / 8), at(x + s * 5 / 8, y + s - 2 - t), at(x + s * 3 / 8, y + s - 2 - t)},
                  second);
    } else if (symbol == "led") {
        const int32_t r = std::min(box.width(), box.height()) / 2 - 2;
        c.disc(PegRectangle::of(cx - r, cy - r, cx + r, cy + r), ink);
        c.disc(PegRectangle::of(cx - r / 2, cy - r / 2, cx, cy), mix(ink, kWhite, 160));
    } else if (symbol == "switch") {
        const PegRectangle track = PegRectangle::of(box.left + 4, box.top + 6, box.right - 4, box.bottom - 6);
        c.fill(track, ink);
        const int32_t k = track.height() - 4;
        c.fill(PegRectangle::sized(track.right - 2 - k, track.top + 2, k, k), second);
    } else if (symbol == "save") {
        c.fill(PegRectangle::of(x + 3, y + 3, x + s - 4, y + s - 4), ink);
        c.fill(PegRectangle::of(x + s / 4, y + 3, x + s * 3 / 4, y + s * 3 / 8), second);
        c.fill(PegRectangle::of(x + s / 5, y + s / 2, x + s * 4 / 5, y + s - 4 - t), kWhite - 0x010101);
    } else if (symbol == "power") {
        c.ring(PegRectangle::of(x + s / 5, y + s / 4, x + s * 4 / 5, y + s * 17 / 20), ink, t);
        c.fill(PegRectangle::of(x + m - t, y + 1, x + m + t, y + m), second);
        c.fill(PegRectangle::of(x + m - t / 2, y + 2, x + m - t / 2 + t - 1, y + m), ink);
    } else if (symbol == "pedal") {
        const int32_t w = box.width(), h = box.height();
        c.polygon({at(box.left + w / 8, box.bottom - 2), at(box.left + w / 4, box.top + h / 5),
                   at(box.right - w / 4, box.top + h / 5), at(box.right - w / 8, box.bottom - 2)},
                  ink);
        for (int32_t k = 1; k < 5; ++k) {
            const int32_t ry = box.top + h / 5 + k * (h * 4 / 5) / 5;
            c.line(box.left + w / 4, ry, box.right - w / 4, ry, second, std::max(2, h / 30));
        }
    } else if (symbol == "foot") {
        const int32_t w = box.width(), h = box.height();
        c.fill(PegRectangle::of(cx - w / 8, box.top, cx + w / 8, box.bottom - h / 6), ink);
        c.polygon({at(box.left + 2, box.bottom - h / 6), at(box.right - 2, box.bottom - h / 6),
                   at(box.right - w / 6, box.bottom - 1), at(box.left + 2, box.bottom - 1)},
                  second);
    } else if (symbol == "needle") {
        const int32_t w = box.width(), h = box.height();
        c.fill(PegRectangle::of(cx - w / 4, box.top, cx + w / 4, box.top + h * 2 / 3), ink);
        c.fill(PegRectangle::of(cx - 1, box.top + h * 2 / 3, cx + 1, box.bottom - 2), second);
    } else if (symbol == "marker") {
        c.polygon({at(box.left + 1, box.top + 1), at(box.right - 1, box.top + 1), at(cx, box.bottom - 1)}, ink);
    } else if (symbol == "frame") {
        c.fill(box, ink);
        const int32_t b = std::max(4, std::min(box.width(), box.height()) / 8);
        c.fill(PegRectangle::of(box.left + b, box.top + b, box.right - b, box.bottom - b), kWhite);
        c.frame(PegRectangle::of(box.left + b, box.top + b, box.right - b, box.bottom - b), second, 1);
    } else if (symbol == "flag") {
        const PegRectangle f =
            PegRectangle::of(box.left + 4, box.top + 6, box.left + 4 + (box.height() - 12) * 3 / 2, box.bottom - 6);
        const int32_t band = f.height() / 3;
        c.fill(PegRectangle::sized(f.left, f.top, f.width(), band), ink);
        c.fill(PegRectangle::sized(f.left, f.top + band, f.width(), band), second);
        c.fill(PegRectangle::of(f.left, f.top + 2 * band, f.right, f.bottom), mix(ink, second, 128));
        c.frame(f, ink, 1);
    } else if (symbol == "spool") {
        const int32_t r = s / 2 - 2;
        c.disc(PegRectangle::of(cx - r, cy - r, cx + r, cy + r), ink);
        c.disc(PegRectangle::of(cx - r * 2 / 3, cy - r * 2 / 3, cx + r * 2 / 3, cy + r * 2 / 3), second);
        c.disc(PegRectangle::of(cx - r / 5, cy - r / 5, cx + r / 5, cy + r / 5), ink);
        const double angle = frame * kPi / 4;  // an eighth of a turn per frame
        for (int32_t k = 0; k < 3; ++k) {
            const double a = angle + k * 2 * kPi / 3;
            c.line(cx, cy, cx + static_cast<int32_t>(std::lround(std::cos(a) * r * 2 / 3)),
                   cy + static_cast<int32_t>(std::lround(std::sin(a) * r * 2 / 3)), ink, std::max(1, s / 16));
        }
    } else if (symbol == "circle") {
        c.ring(PegRectangle::of(x + 3, y + 3, x + s - 4, y + s - 4), ink, t);
    } else if (symbol == "heart") {
        // The heart curve through 48 points, as strokes.
        auto point = [&](int32_t i) {
            const double a = 2 * kPi * i / 48;
            const double hx = 16 * std::pow(std::sin(a), 3);
            const double hy = 13 * std::cos(a) - 5 * std::cos(2 * a) - 2 * std::cos(3 * a) - std::cos(4 * a);
            return at(cx + static_cast<int32_t>(std::lround(hx * (s - 8) / 34.0)),
                      cy - static_cast<int32_t>(std::lround((hy + 2) * (s - 8) / 34.0)));
        };
        for (int32_t i = 0; i < 48; ++i) {
            const PegPoint a = point(i), b = point(i + 1);
            c.line(a.x, a.y, b.x, b.y, ink, t);
        }
    } else if (symbol == "wave") {
        // Two periods of a sine across the box.
        int32_t px = x + 2, py = cy;
        for (int32_t i = 1; i <= 32; ++i) {
            const int32_t nx = x + 2 + (s - 5) * i / 32;
            const int32_t ny = cy - static_cast<int32_t>(std::lround(std::sin(4 * kPi * i / 32) * (s / 4)));
            c.line(px, py, nx, ny, ink, t);
            px = nx;
            py = ny;
        }
    } else if (symbol == "line") {
        c.line(x + 3, cy, x + s - 4, cy, ink, t);
    } else if (symbol == "cross") {
        c.ring(PegRectangle::of(x + 2, y + 2, x + s - 3, y + s - 3), ink, 1);
        c.line(x, y + m, x + s - 1, y + m, ink, 1);
        c.line(x + m, y, x + m, y + s - 1, ink, 1);
    }
}

// The machine's own symbols, which no icon set has, filling the box in ink with an accent.
bool drawMachine(Canvas& c, const std::string& symbol, const PegRectangle& box, PegColour ink, PegColour accent) {
    // A value's frame: the stitch along the edges of the whole box and its measure across, the
    // middle left clear for the value the screen writes there.
    if (symbol == "stitch-length-value" || symbol == "stitch-width-value") {
        const int32_t w = box.width(), h = box.height(), t = std::max(2, std::min(w, h) / 16);
        const int32_t head = std::max(4, std::min(w, h) / 8);
        if (symbol == "stitch-length-value") {
            const int32_t y = box.top + h / 8, dash = w / 4;
            for (int32_t k = 0; k < 4; ++k)
                c.fill(PegRectangle::of(box.left + k * dash + dash / 6, y, box.left + (k + 1) * dash - dash / 6,
                                        y + t - 1),
                       ink);
            const int32_t ay = box.bottom - h / 8;
            c.line(box.left + head, ay, box.right - head, ay, accent, std::max(1, t / 2));
            c.polygon(
                {at(box.left, ay), at(box.left + head, ay - head * 2 / 3), at(box.left + head, ay + head * 2 / 3)},
                accent);
            c.polygon(
                {at(box.right, ay), at(box.right - head, ay - head * 2 / 3), at(box.right - head, ay + head * 2 / 3)},
                accent);
        } else {
            const int32_t zig = std::max(6, w / 6);
            for (int32_t k = 0; k < 4; ++k)
                c.line(box.left + (k % 2 ? zig : 0), box.top + k * h / 4, box.left + (k % 2 ? 0 : zig),
                       box.top + (k + 1) * h / 4 - 1, ink, t);
            const int32_t ax = box.right - head * 2 / 3;
            c.line(ax, box.top + head, ax, box.bottom - head, accent, std::max(1, t / 2));
            c.polygon({at(ax, box.top), at(ax - head * 2 / 3, box.top + head), at(ax + head * 2 / 3, box.top + head)},
                      accent);
            c.polygon({at(ax, box.bottom), at(ax - head * 2 / 3, box.bottom - head),
                       at(ax + head * 2 / 3, box.bottom - head)},
                      accent);
        }
        return true;
    }
    const PegRectangle sq = square(box);
    const int32_t s = sq.width(), x = sq.left, y = sq.top, t = strokeOf(s), m = s / 2;
    const int32_t cx = x + m, cy = y + m;
    auto rect = [&](int32_t l, int32_t tp, int32_t r, int32_t b, PegColour col) {
        c.fill(PegRectangle::of(x + l * s / 48, y + tp * s / 48, x + r * s / 48, y + b * s / 48), col);
    };
    auto ln = [&](int32_t x1, int32_t y1, int32_t x2, int32_t y2, PegColour col, int32_t w) {
        c.line(x + x1 * s / 48, y + y1 * s / 48, x + x2 * s / 48, y + y2 * s / 48, col, w);
    };
    auto ringAt = [&](int32_t l, int32_t tp, int32_t r, int32_t b, PegColour col, int32_t w) {
        c.ring(PegRectangle::of(x + l * s / 48, y + tp * s / 48, x + r * s / 48, y + b * s / 48), col, w);
    };
    auto discAt = [&](int32_t l, int32_t tp, int32_t r, int32_t b, PegColour col) {
        c.disc(PegRectangle::of(x + l * s / 48, y + tp * s / 48, x + r * s / 48, y + b * s / 48), col);
    };
    auto poly = [&](std::initializer_list<std::pair<int32_t, int32_t>> pts, PegColour col) {
        std::vector<PegPoint> p;
        for (const auto& [px, py] : pts) p.push_back(at(x + px * s / 48, y + py * s / 48));
        c.polygonOf(p, col);
    };
    // A presser foot: its shank, its sole with the toe turned up.
    auto foot = [&](PegColour sole) {
        rect(20, 2, 27, 26, ink);
        rect(14, 22, 33, 28, ink);
        poly({{6, 32}, {40, 32}, {44, 28}, {46, 32}, {44, 40}, {6, 40}}, sole);
    };
    // The needles by type: the shank with the type's colour band where it has one, and the blade's
    // own shape: wings beside it, barbs along a punch blade, a heavy blade, a ball point, a
    // cutting point, a long taper or a long eye.
    if (symbol.compare(0, 7, "needle-") == 0 && symbol != "needle-position" && symbol != "needle-threading") {
        const std::string type = symbol.substr(7);
        constexpr PegColour kHole = kWhite - 0x010101;
        rect(19, 2, 29, 14, ink);
        const PegColour band = type == "jeans"        ? 0x2F64C8
                               : type == "stretch"    ? 0xE8C020
                               : type == "leather"    ? 0x9A6030
                               : type == "quilting"   ? 0x3C9C4C
                               : type == "embroidery" ? 0xD04034
                                                      : kNoColour;
        if (band != kNoColour) rect(19, 6, 29, 10, band);
        if (type == "jeans") {
            poly({{20, 14}, {28, 14}, {28, 34}, {24, 47}, {20, 34}}, ink);
            rect(23, 28, 25, 32, kHole);
        } else if (type == "stretch") {
            poly({{21, 14}, {27, 14}, {26, 38}, {22, 38}}, ink);
            discAt(20, 36, 28, 44, ink);  // the ball point
            rect(23, 28, 25, 32, kHole);
        } else if (type == "leather") {
            poly({{21, 14}, {27, 14}, {26, 32}, {22, 32}}, ink);
            poly({{24, 30}, {31, 38}, {24, 47}, {17, 38}}, ink);  // the cutting point
            rect(23, 24, 25, 28, kHole);
        } else if (type == "quilting") {
            poly({{21, 14}, {27, 14}, {26, 24}, {24, 47}, {22, 24}}, ink);  // the long taper
            rect(23, 18, 25, 22, kHole);
        } else if (type == "embroidery") {
            poly({{21, 14}, {27, 14}, {26, 38}, {24, 46}, {22, 38}}, ink);
            rect(23, 24, 25, 36, kHole);  // the long eye
        } else if (type == "wing") {
            poly({{21, 14}, {27, 14}, {26, 38}, {24, 46}, {22, 38}}, ink);
            poly({{22, 18}, {8, 30}, {22, 34}}, accent);  // the wings
            poly({{26, 18}, {40, 30}, {26, 34}}, accent);
            rect(23, 36, 25, 39, kHole);
        } else if (type == "punch") {
            poly({{20, 14}, {28, 14}, {27, 40}, {24, 47}, {21, 40}}, ink);
            for (int32_t k = 0; k < 3; ++k) {  // the barbs
                poly({{20 - k / 2, 20 + k * 7}, {14, 26 + k * 7}, {21, 25 + k * 7}}, accent);
                poly({{28 + k / 2, 20 + k * 7}, {34, 26 + k * 7}, {27, 25 + k * 7}}, accent);
            }
        } else {
            return false;
        }
    } else if (symbol == "needle" || symbol == "needle-position" || symbol == "needle-threading") {
        rect(19, 2, 29, 14, ink);                                       // the shank
        poly({{21, 14}, {27, 14}, {26, 38}, {24, 46}, {22, 38}}, ink);  // the blade to its point
        rect(23, 32, 25, 36, kWhite - 0x010101);                        // the eye
        if (symbol == "needle-position") {
            poly({{2, 24}, {10, 18}, {10, 30}}, accent);
            poly({{46, 24}, {38, 18}, {38, 30}}, accent);
        }
        if (symbol == "needle-threading") ln(4, 44, 44, 24, accent, t);  // the thread through the eye
    } else if (symbol == "foot") {
        foot(ink);
    } else if (symbol == "foot-zigzag") {
        foot(ink);
        rect(16, 33, 30, 37, kWhite - 0x010101);  // the wide needle slot
    } else if (symbol == "foot-blindhem") {
        foot(ink);
        rect(34, 30, 38, 46, accent);  // the guide
    } else if (symbol == "foot-darning") {
        rect(21, 2, 27, 16, ink);
        for (int32_t k = 0; k < 3; ++k) ringAt(16, 14 + k * 6, 32, 22 + k * 6, accent, std::max(1, t / 2));
        ringAt(12, 32, 36, 46, ink, t);  // the round sole
    } else if (symbol == "foot-regulator") {
        foot(ink);
        rect(30, 8, 44, 24, accent);  // the sensor
        discAt(34, 12, 40, 18, kWhite - 0x010101);
    } else if (symbol == "upper-feed") {
        foot(ink);
        rect(30, 6, 40, 26, accent);  // the walking feed behind the shank
        for (int32_t k = 0; k < 4; ++k)
            poly({{8 + k * 9, 40}, {16 + k * 9, 40}, {12 + k * 9, 46}}, accent);  // its teeth
    } else if (symbol == "foot-pressure") {
        foot(ink);
        poly({{32, 2}, {46, 2}, {39, 14}}, accent);  // pressing down
        rect(37, 0, 41, 4, accent);
    } else if (symbol == "bobbin" || symbol == "winder") {
        const int32_t r = symbol == "winder" ? 16 : 21;
        discAt(24 - r, 24 - r, 24 + r, 24 + r, ink);
        discAt(24 - r * 3 / 4, 24 - r * 3 / 4, 24 + r * 3 / 4, 24 + r * 3 / 4, accent);
        discAt(24 - r / 4, 24 - r / 4, 24 + r / 4, 24 + r / 4, kWhite - 0x010101);
        if (symbol == "winder") {
            c.ring(PegRectangle::of(x + 2, y + 2, x + s - 3, y + s - 3), ink, std::max(1, t / 2));
            poly({{40, 2}, {47, 8}, {38, 12}}, ink);  // it turns
        }
    } else if (symbol == "thread") {
        rect(14, 4, 34, 9, ink);                               // the spool's top
        poly({{16, 9}, {32, 9}, {36, 40}, {12, 40}}, accent);  // the cone of thread
        for (int32_t k = 0; k < 4; ++k) ln(15 + k, 16 + k * 7, 33 - k + k * 0, 16 + k * 7, ink, std::max(1, t / 2));
        rect(10, 40, 38, 45, ink);  // its foot
    } else if (symbol == "tension") {
        c.ring(PegRectangle::of(x + s / 8, y + s / 8, x + s - 1 - s / 8, y + s - 1 - s / 8), ink, t);
        for (int32_t k = 0; k < 9; ++k) {
            const double a = kPi * (0.75 + 1.5 * k / 8);
            const int32_t r1 = s * 3 / 8 - t, r2 = s * 3 / 8 - t * 2 - 1;
            c.line(cx + static_cast<int32_t>(std::lround(std::cos(a) * r1)),
                   cy + static_cast<int32_t>(std::lround(std::sin(a) * r1)),
                   cx + static_cast<int32_t>(std::lround(std::cos(a) * r2)),
                   cy + static_cast<int32_t>(std::lround(std::sin(a) * r2)), ink, std::max(1, t / 2));
        }
        c.line(cx, cy, cx + s / 5, cy - s / 5, accent, t);  // the pointer
        c.disc(PegRectangle::of(cx - t, cy - t, cx + t, cy + t), ink);
    } else if (symbol == "feeddog") {
        rect(4, 16, 44, 22, ink);  // the plate's surface
        for (int32_t k = 0; k < 4; ++k)
            poly({{8 + k * 9, 32}, {12 + k * 9, 24}, {16 + k * 9, 32}}, accent);  // the teeth
        rect(6, 32, 42, 38, accent);
        poly({{24, 40}, {30, 46}, {18, 46}}, ink);
    } else if (symbol == "plate" || symbol == "plate-narrow" || symbol == "plate-straight" || symbol == "plate-step" ||
               symbol == "plate-punch") {
        // The stitch plates by their needle openings: the 9 mm slot, the 5 mm slot, the single
        // hole, the stepped cut-out and the punch tool's round opening with its ring of holes.
        constexpr PegColour kHole = kWhite - 0x010101;
        c.fill(PegRectangle::of(x + s / 12, y + s / 5, x + s - 1 - s / 12, y + s - 1 - s / 5), ink);
        if (symbol == "plate") {
            rect(10, 20, 38, 26, kHole);
        } else if (symbol == "plate-narrow") {
            rect(17, 20, 31, 26, kHole);
        } else if (symbol == "plate-straight") {
            discAt(21, 20, 27, 26, kHole);
        } else if (symbol == "plate-step") {
            rect(10, 16, 24, 22, kHole);
            rect(20, 16, 26, 28, kHole);
            rect(24, 24, 38, 30, kHole);
        } else {
            discAt(16, 14, 32, 30, kHole);
            discAt(20, 18, 28, 26, ink);
        }
        if (symbol != "plate-punch" && symbol != "plate-step")
            for (int32_t k = 0; k < 3; ++k) rect(10 + k * 11, 30, 14 + k * 11, 34, accent);  // the feed slots
    } else if (symbol.compare(0, 5, "hoop-") == 0) {
        // The hoop's frame at its size: small, medium, large, extra large; oval; quilting.
        const std::string size = symbol.substr(5);
        const int32_t half = size == "s" ? 12 : size == "m" ? 16 : size == "l" ? 19 : 23;
        const int32_t tall = size == "oval" ? 22 : size == "q" ? 22 : half;
        const int32_t wide = size == "oval" ? 15 : size == "q" ? 22 : half * 3 / 4;
        const PegRectangle outer =
            PegRectangle::of(cx - wide * s / 48, cy - tall * s / 48, cx + wide * s / 48, cy + tall * s / 48);
        if (size == "oval") {
            c.ring(outer, ink, t);
            c.ring(PegRectangle::of(outer.left + t * 2, outer.top + t * 2, outer.right - t * 2, outer.bottom - t * 2),
                   accent, std::max(1, t / 2));
        } else {
            c.frame(outer, ink, t);
            c.frame(PegRectangle::of(outer.left + t * 2, outer.top + t * 2, outer.right - t * 2, outer.bottom - t * 2),
                    accent, std::max(1, t / 2));
            if (size == "q")
                for (int32_t k = 1; k < 3; ++k) {
                    c.line(outer.left + outer.width() * k / 3, outer.top + t * 2, outer.left + outer.width() * k / 3,
                           outer.bottom - t * 2, accent, 1);
                    c.line(outer.left + t * 2, outer.top + outer.height() * k / 3, outer.right - t * 2,
                           outer.top + outer.height() * k / 3, accent, 1);
                }
        }
        c.fill(PegRectangle::of(outer.right - 1, cy - s / 16, outer.right + t, cy + s / 16), ink);  // the screw
    } else if (symbol == "buttonhole") {
        c.frame(PegRectangle::of(cx - s / 6, y + s / 10, cx + s / 6, y + s - 1 - s / 10), ink, t);
        c.fill(PegRectangle::of(cx - s / 6, y + s / 10, cx + s / 6, y + s / 10 + t * 2), ink);  // the bar tacks
        c.fill(PegRectangle::of(cx - s / 6, y + s - 1 - s / 10 - t * 2, cx + s / 6, y + s - 1 - s / 10), ink);
        c.line(cx, y + s / 10 + t * 3, cx, y + s - 1 - s / 10 - t * 3, accent, std::max(1, t / 2));  // the slit
    } else if (symbol == "stitch-straight" || symbol == "stitch-length") {
        for (int32_t k = 0; k < 4; ++k) ln(2 + k * 12, 20, 10 + k * 12, 20, ink, t);
        if (symbol == "stitch-length") {
            ln(4, 34, 44, 34, accent, std::max(1, t / 2));
            poly({{2, 34}, {9, 29}, {9, 39}}, accent);
            poly({{46, 34}, {39, 29}, {39, 39}}, accent);
        }
    } else if (symbol == "stitch-zigzag" || symbol == "stitch-width") {
        const int32_t top = symbol == "stitch-width" ? 8 : 12, bottom = symbol == "stitch-width" ? 40 : 36;
        for (int32_t k = 0; k < 5; ++k) ln(4 + k * 8, k % 2 ? bottom : top, 12 + k * 8, k % 2 ? top : bottom, ink, t);
        if (symbol == "stitch-width") {
            ln(46, 8, 46, 40, accent, std::max(1, t / 2));
            poly({{46, 4}, {42, 10}, {47, 10}}, accent);
            poly({{46, 44}, {42, 38}, {47, 38}}, accent);
        }
    } else if (symbol == "stitch-shot" || symbol == "stitch-run") {
        // The stitch regulator's start: one stitch and the needle waiting for the fabric to move,
        // or the needle running on, its stitches going on past it.
        rect(21, 2, 27, 10, ink);                                       // the needle's shank
        poly({{22, 10}, {26, 10}, {25, 26}, {24, 30}, {23, 26}}, ink);  // its blade to the point
        if (symbol == "stitch-shot") {
            ln(6, 36, 22, 36, ink, t);  // the one stitch, up to the needle
            discAt(21, 33, 27, 39, accent);
        } else {
            for (int32_t k = 0; k < 4; ++k) ln(2 + k * 12, 36, 10 + k * 12, 36, ink, t);
            ln(8, 44, 38, 44, accent, std::max(1, t / 2));
            poly({{46, 44}, {38, 40}, {38, 48}}, accent);
        }
    } else if (symbol == "stitch-decorative") {
        for (int32_t k = 0; k < 3; ++k) {
            const int32_t ox = 8 + k * 16;
            poly({{ox, 12}, {ox + 6, 24}, {ox, 36}, {ox - 6, 24}}, k == 1 ? accent : ink);
        }
        ln(2, 24, 46, 24, ink, std::max(1, t / 2));
    } else if (symbol == "stitch-quilt") {
        for (int32_t k = 0; k < 4; ++k) ln(2 + k * 12, 14, 10 + k * 12, 14, ink, t);
        int32_t px = 2, py = 32;
        for (int32_t i = 1; i <= 16; ++i) {
            const int32_t nx = 2 + 44 * i / 16,
                          ny = 32 - static_cast<int32_t>(std::lround(std::sin(2 * kPi * i / 16) * 6));
            ln(px, py, nx, ny, accent, t);
            px = nx, py = ny;
        }
    } else if (symbol == "sewing") {
        // The machine from the front: its bed, pillar, arm and head with the needle.
        rect(2, 38, 46, 44, ink);
        rect(32, 14, 42, 38, ink);
        rect(6, 8, 42, 16, ink);
        rect(6, 8, 14, 26, ink);
        rect(9, 26, 11, 34, accent);
        poly({{8, 34}, {12, 34}, {10, 38}}, accent);
    } else if (symbol == "embroidery") {
        c.frame(PegRectangle::of(x + s / 12, y + s / 12, x + s - 1 - s / 12, y + s - 1 - s / 12), ink, t);
        for (int32_t k = 0; k < 5; ++k) {
            const double a = 2 * kPi * k / 5 - kPi / 2;
            const int32_t px = cx + static_cast<int32_t>(std::lround(std::cos(a) * s / 6));
            const int32_t py = cy + static_cast<int32_t>(std::lround(std::sin(a) * s / 6));
            c.disc(PegRectangle::of(px - s / 9, py - s / 9, px + s / 9, py + s / 9), accent);
        }
        c.disc(PegRectangle::of(cx - s / 12, cy - s / 12, cx + s / 12, cy + s / 12), ink);
    } else if (symbol == "hook") {
        c.ring(PegRectangle::of(x + s / 8, y + s / 8, x + s - 1 - s / 8, y + s - 1 - s / 8), ink, t);
        discAt(18, 18, 30, 30, accent);
        poly({{36, 4}, {46, 12}, {38, 16}}, ink);  // the hook's point
    } else if (symbol == "belt-x" || symbol == "belt-y") {
        // A belt round its two pulleys, along X or Y; the arrows at its ends show its pull.
        const bool across = symbol == "belt-x";
        auto p = [&](int32_t along, int32_t off) {
            return across ? std::make_pair(along, off) : std::make_pair(off, along);
        };
        const auto a = p(14, 24), b = p(34, 24);
        ringAt(a.first - 6, a.second - 6, a.first + 6, a.second + 6, ink, t);
        ringAt(b.first - 6, b.second - 6, b.first + 6, b.second + 6, ink, t);
        discAt(a.first - 2, a.second - 2, a.first + 2, a.second + 2, accent);
        discAt(b.first - 2, b.second - 2, b.first + 2, b.second + 2, accent);
        for (const int32_t off : {18, 30}) {
            const auto from = p(14, off), to = p(34, off);
            ln(from.first, from.second, to.first, to.second, ink, t);
        }
        const auto l0 = p(1, 24), l1 = p(6, 19), l2 = p(6, 29), r0 = p(47, 24), r1 = p(42, 19), r2 = p(42, 29);
        poly({l0, l1, l2}, accent);
        poly({r0, r1, r2}, accent);
    } else if (symbol == "knob") {
        c.disc(PegRectangle::of(x + s / 8, y + s / 8, x + s - 1 - s / 8, y + s - 1 - s / 8), ink);
        c.disc(PegRectangle::of(x + s / 4, y + s / 4, x + s - 1 - s / 4, y + s - 1 - s / 4), accent);
        c.line(cx, cy, cx, y + s / 6, kWhite - 0x010101, t);
    } else if (symbol == "knob-width" || symbol == "knob-length") {
        // The knob of the stitch width or length: the knob above the stitch it sets.
        discAt(10, 0, 38, 28, ink);
        discAt(17, 7, 31, 21, accent);
        ln(24, 14, 24, 3, kWhite - 0x010101, t);
        if (symbol == "knob-width")
            for (int32_t k = 0; k < 5; ++k) ln(4 + k * 8, k % 2 ? 46 : 34, 12 + k * 8, k % 2 ? 34 : 46, ink, t);
        else
            for (int32_t k = 0; k < 4; ++k) ln(2 + k * 12, 40, 10 + k * 12, 40, ink, t);
    } else {
        return false;
    }
    return true;
}

// The symbol and the text of a label laid out in the rectangle: side by side in a wide one,
// the text below the symbol otherwise.
void drawLabel(Canvas& c, const std::string& symbol, const std::string& text, const PegRectangle& r, PegColour ink,
               PegColour accent, int32_t frame) {
    if (text.empty()) {
        drawSymbol(c, symbol, r, ink, accent, frame);
        return;
    }
    if (symbol.empty()) {
        c.text(r, text, ink);
        return;
    }
    if (r.width() >= 2 * r.height()) {
        drawSymbol(c, symbol, PegRectangle::sized(r.left, r.top, r.height(), r.height()), ink, accent, frame);
        c.text(PegRectangle::of(r.left + r.height(), r.top, r.right, r.bottom), text, ink);
    } else {
        const int32_t th = 16;
        drawSymbol(c, symbol, PegRectangle::of(r.left, r.top, r.right, r.bottom - th), ink, accent, frame);
        c.text(PegRectangle::of(r.left, r.bottom - th + 1, r.right, r.bottom), text, ink);
    }
}

// The state words of the pictures' names, and what may follow one at the name's end.
const char* const kStates[] = {"NORMAL",    "PRESSED", "DISABLED", "SELECTED", "SEL",
                               "ALTERNATE", "DIMMED",  "CHANGED",  "ENABLED"};
const char* const kStateTails[] = {"", "BIG", "SMALL", "BOTH", "TOP", "BOTTOM", "NOICON", "VERTBOTH", "MINUS", "PLUS"};
const char* const kMachineSymbols[] = {"needle",
                                       "needle-position",
                                       "needle-threading",
                                       "needle-wing",
                                       "needle-punch",
                                       "needle-jeans",
                                       "needle-stretch",
                                       "needle-leather",
                                       "needle-quilting",
                                       "needle-embroidery",
                                       "foot",
                                       "foot-zigzag",
                                       "foot-blindhem",
                                       "foot-darning",
                                       "foot-regulator",
                                       "foot-pressure",
                                       "upper-feed",
                                       "bobbin",
                                       "winder",
                                       "thread",
                                       "tension",
                                       "feeddog",
                                       "plate",
                                       "plate-straight",
                                       "plate-narrow",
                                       "plate-step",
                                       "plate-punch",
                                       "hoop-s",
                                       "hoop-m",
                                       "hoop-l",
                                       "hoop-xl",
                                       "hoop-oval",
                                       "hoop-q",
                                       "buttonhole",
                                       "stitch-straight",
                                       "stitch-zigzag",
                                       "stitch-decorative",
                                       "stitch-quilt",
                                       "stitch-shot",
                                       "stitch-run",
                                       "stitch-length",
                                       "stitch-width",
                                       "stitch-length-value",
                                       "stitch-width-value",
                                       "sewing",
                                       "embroidery",
                                       "hook",
                                       "knob",
                                       "knob-width",
                                       "knob-length",
                                       "belt-x",
                                       "belt-y"};

bool isMachineSymbol(const std::string& symbol) {
    return std::find(std::begin(kMachineSymbols), std::end(kMachineSymbols), symbol) != std::end(kMachineSymbols);
}

// The name's last state word with what follows it: the name without it and the word.
bool stripState(const std::string& spelt, std::string& base, std::string& state) {
    const std::string name = spelt.substr(0, spelt.find_last_not_of(' ') + 1);
    size_t best = std::string::npos;
    for (const char* word : kStates) {
        const size_t length = std::string(word).size();
        for (size_t at = name.find(word, 1); at != std::string::npos; at = name.find(word, at + 1)) {
            const std::string rest = name.substr(at + length);
            for (const char* tail : kStateTails) {
                const std::string t(tail);
                if (rest.compare(0, t.size(), t) != 0) continue;
                if (rest.find_first_not_of("0123456789_", t.size()) != std::string::npos) continue;
                if (best == std::string::npos || at > best) {
                    best = at;
                    base = name.substr(0, at) + t;
                    state = word;
                }
            }
        }
    }
    return best != std::string::npos;
}

// A state's picture from the normal one, by one rule: each drawn pixel moves toward the state's
// colour (pressed darker, disabled grey and faint, selected blue, alternate warm, changed red);
// a selected face also takes a frame of the selection's colour.
void deriveState(Image& image, const std::string& state) {
    const bool disabled = state == "DISABLED" || state == "DIMMED";
    const PegColour toward = state == "PRESSED"                      ? kInk
                             : state == "SELECTED" || state == "SEL" ? kAccent
                             : state == "ALTERNATE"                  ? kWarm
                             : state == "CHANGED"                    ? kAlarm
                                                                     : kNoColour;
    if (!disabled && toward == kNoColour) return;
    const int32_t weight = state == "PRESSED" ? 56 : 80;
    for (PegColour& p : image.pixels) {
        if (p == kWhite) continue;
        if (disabled) {
            const int32_t grey = (peg::redOf(p) * 77 + peg::greenOf(p) * 150 + peg::blueOf(p) * 29) >> 8;
            p = mix(static_cast<PegColour>(grey * 0x010101), kGrey, 150);
        } else {
            p = mix(p, toward, weight);
        }
        if (p == kWhite) p = kWhite - 0x010101;
    }
    if (toward != kAccent) return;
    const int32_t w = image.width, h = image.height, band = std::max(2, std::min(w, h) / 24);
    if (image.pixels[static_cast<size_t>((h / 2) * w + band)] == kWhite) return;  // a glyph without a face
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            if ((x < band || y < band || x >= w - band || y >= h - band) &&
                image.pixels[static_cast<size_t>(y * w + x)] != kWhite)
                image.pixels[static_cast<size_t>(y * w + x)] = kAccent;
}

// The fabrics of the sewing advice, each as a swatch of its structure filling the box: woven
// (threads over and under, finer to coarser), twill (the diagonal of jeans), knit (rows of
// loops, finer to coarser), fur (long waves), towelling (rows of loops), pile (short dense
// tufts), leather (a hide with its seam) and lace (rings of holes).
const char* const kFabrics[] = {"woven-light", "woven-medium", "woven-heavy", "twill", "knit-light", "knit-medium",
                                "knit-heavy",  "fur",          "towelling",   "pile",  "leather",    "lace"};

void drawFabric(Canvas& c, const std::string& kind, const PegRectangle& box, PegColour ink, PegColour accent) {
    const int32_t w = box.width(), h = box.height(), x0 = box.left, y0 = box.top;
    const int32_t grade = kind.find("light") != std::string::npos    ? 1
                          : kind.find("medium") != std::string::npos ? 2
                                                                     : 3;
    // The structure at the swatch's scale: its sizes as on a swatch 54 pixels high, smaller in a
    // smaller box (a crumb), so that the same threads, loops and holes show there.
    const int32_t scale = std::min<int32_t>(256, h * 256 / 54);
    auto u = [scale](int32_t v) { return std::max<int32_t>(1, v * scale / 256); };
    if (kind.compare(0, 5, "woven") == 0) {
        const int32_t cell = u(4 + grade * 3), t = u(grade);
        for (int32_t x = x0 + cell / 2; x < box.right; x += cell) c.line(x, y0, x, box.bottom, accent, t);
        for (int32_t y = y0 + cell / 2, row = 0; y < box.bottom; y += cell, ++row)
            for (int32_t x = x0 + (row % 2) * cell; x < box.right; x += 2 * cell)
                c.line(x, y, std::min<int32_t>(box.right, x + cell), y, ink, t + 1);
    } else if (kind == "twill") {
        for (int32_t d = -h, k = 0; d < w; d += u(7), ++k)
            c.line(x0 + d, box.bottom, x0 + d + h, y0, k % 3 ? ink : accent, u(3));
    } else if (kind.compare(0, 4, "knit") == 0) {
        const int32_t step = u(6 + grade * 3), t = u(grade);
        for (int32_t y = y0; y + step <= box.bottom + 1; y += step)
            for (int32_t x = x0; x + step <= box.right + 1; x += step) {
                c.line(x, y, x + step / 2, y + step - 1, ink, t);
                c.line(x + step / 2, y + step - 1, x + step - 1, y, ink, t);
            }
    } else if (kind == "fur") {
        for (int32_t x = x0 + u(2); x < box.right - u(6); x += u(8)) {
            int32_t px = x, py = y0;
            for (int32_t i = 1; i <= 8; ++i) {
                const int32_t ny = y0 + (h - 1) * i / 8,
                              nx = x + static_cast<int32_t>(std::lround(std::sin(kPi * i / 4.0) * u(3)));
                c.line(px, py, nx, ny, i % 2 ? ink : accent, u(2));
                px = nx, py = ny;
            }
        }
    } else if (kind == "towelling") {
        const int32_t r = u(4);
        for (int32_t y = y0 + r, row = 0; y + r <= box.bottom; y += 2 * r + u(2), ++row)
            for (int32_t x = x0 + r + (row % 2) * r; x + r <= box.right; x += 2 * r + u(2))
                c.ring(PegRectangle::of(x - r, y - r, x + r, y + r), row % 2 ? accent : ink, u(2));
    } else if (kind == "pile") {
        for (int32_t y = y0, row = 0; y + u(5) <= box.bottom; y += u(6), ++row)
            for (int32_t x = x0 + (row % 2) * u(2); x < box.right; x += u(4)) c.line(x, y, x, y + u(4), ink, u(2));
    } else if (kind == "leather") {
        c.fill(box, 0x7A4A2A);  // a brown hide
        const PegRectangle seam = PegRectangle::of(x0 + u(5), y0 + u(5), box.right - u(5), box.bottom - u(5));
        for (int32_t x = seam.left; x + u(4) <= seam.right; x += u(8)) {
            c.line(x, seam.top, x + u(4), seam.top, kWhite - 0x010101, u(2));
            c.line(x, seam.bottom, x + u(4), seam.bottom, kWhite - 0x010101, u(2));
        }
    } else if (kind == "lace") {
        const int32_t cell = u(18);
        for (int32_t y = y0 + cell / 2; y + cell / 2 <= box.bottom + 1; y += cell)
            for (int32_t x = x0 + cell / 2; x + cell / 2 <= box.right + 1; x += cell) {
                c.ring(PegRectangle::of(x - u(7), y - u(7), x + u(7), y + u(7)), ink, 1);
                c.ring(PegRectangle::of(x - u(3), y - u(3), x + u(3), y + u(3)), accent, 1);
            }
    }
}

// A column drawing "column:[>WIDTH;]SYMBOL@TOP-BOTTOM;...": each symbol (a glyph of the icon
// font or one of the machine's symbols) in the middle of its rows, within the right WIDTH columns
// when given (a tab of its own along the right edge of a wider face), else the whole width; a
// symbol written "*SYMBOL" is the chosen one, on a plate in the accent. False when a part is not
// of that form or its symbol is unknown.
struct Span {
    std::string glyph;
    int32_t top = 0, bottom = 0;
    bool machine = false, chosen = false;
};
struct Column {
    int32_t width = 0;  // 0: the whole width
    std::vector<Span> spans;
};
bool isMachineSymbol(const std::string& symbol);
bool columnOf(const std::string& spec, Column& column) {
    std::istringstream in(spec);
    std::string part;
    while (std::getline(in, part, ';')) {
        if (part[0] == '>') {
            column.width = std::atoi(part.c_str() + 1);
            if (!column.spans.empty() || column.width <= 0) return false;
            continue;
        }
        const size_t atSign = part.find('@'), dash = part.find('-', atSign);
        if (atSign == std::string::npos || atSign == 0 || dash == std::string::npos) return false;
        const int32_t from = std::atoi(part.c_str() + atSign + 1), to = std::atoi(part.c_str() + dash + 1);
        if (to <= from) return false;
        Span span{part.substr(0, atSign), from, to};
        span.chosen = span.glyph[0] == '*';
        if (span.chosen) span.glyph.erase(0, 1);
        span.machine = isMachineSymbol(span.glyph);
        if (!span.machine && !IconFont::instance().has(span.glyph)) return false;
        column.spans.push_back(span);
    }
    return !column.spans.empty();
}

// The rows of a mark drawing "mark:TOP-BOTTOM".
bool markOf(const std::string& spec, int32_t& top, int32_t& bottom) {
    const size_t dash = spec.find('-');
    if (dash == std::string::npos) return false;
    top = std::atoi(spec.c_str());
    bottom = std::atoi(spec.c_str() + dash + 1);
    return bottom > top;
}

// A machine drawing "NAME", "NAME@TOP-BOTTOM" or "NAME#TEXT": the symbol, and the rows kept
// clear for the value the screen writes there (none when the bottom is 0), or the text that names
// the part (a foot's number) below the symbol.
bool machineOf(const std::string& drawing, std::string& symbol, int32_t& top, int32_t& bottom,
               std::string* caption = nullptr) {
    const size_t hash = drawing.find('#');
    const std::string spec = drawing.substr(0, hash);
    if (hash != std::string::npos && (hash + 1 == drawing.size() || spec.find('@') != std::string::npos)) return false;
    if (caption) *caption = hash == std::string::npos ? std::string() : drawing.substr(hash + 1);
    const size_t atSign = spec.find('@');
    symbol = spec.substr(0, atSign);
    top = bottom = 0;
    if (atSign != std::string::npos && !markOf(spec.substr(atSign + 1), top, bottom)) return false;
    return std::find(std::begin(kMachineSymbols), std::end(kMachineSymbols), symbol) != std::end(kMachineSymbols);
}

// An icon drawing "GLYPH" or "GLYPH@TOP-BOTTOM" of the icon font, as a machine drawing, or
// "GLYPH<COLUMNS": the glyph in the left COLUMNS columns, the rest clear for a value beside it.
bool glyphOf(const std::string& drawing, std::string& glyph, int32_t& top, int32_t& bottom,
             int32_t* columns = nullptr) {
    const size_t less = drawing.find('<');
    if (columns) *columns = 0;
    if (less != std::string::npos) {
        const int32_t n = std::atoi(drawing.c_str() + less + 1);
        if (n <= 0 || drawing.find('@') != std::string::npos) return false;
        if (columns) *columns = n;
        top = bottom = 0;
        glyph = drawing.substr(0, less);
        return IconFont::instance().has(glyph);
    }
    const size_t atSign = drawing.find('@');
    glyph = drawing.substr(0, atSign);
    top = bottom = 0;
    if (atSign != std::string::npos && !markOf(drawing.substr(atSign + 1), top, bottom)) return false;
    return IconFont::instance().has(glyph);
}

// The box of a symbol beside the rows kept clear for a value (none when the bottom is 0): the
// taller part of the box above or below them.
PegRectangle besideRows(PegRectangle box, int32_t clearTop, int32_t clearBottom) {
    if (clearBottom <= 0) return box;
    if (clearTop - box.top >= box.bottom - clearBottom)
        box.bottom = static_cast<int16_t>(std::min<int32_t>(box.bottom, clearTop - 1));
    else
        box.top = static_cast<int16_t>(std::max<int32_t>(box.top, clearBottom + 1));
    return box;
}

// A plates drawing "plates:[SYMBOL@SIDE[+LEFT+TOP];]WxH+LEFT+TOP;...": the machine's symbol, when
// given, in a square of SIDE pixels at LEFT, TOP or else at the left end in the middle of the
// height, and the plates' rectangles (there may be none beside a symbol). False when a part is
// not of that form.
struct Plates {
    std::string symbol;
    int32_t side = 0, left = -1, top = -1;
    std::vector<PegRectangle> plates;
};
bool platesOf(const std::string& spec, Plates& out) {
    std::istringstream in(spec);
    std::string part;
    while (std::getline(in, part, ';')) {
        const size_t atSign = part.find('@');
        if (atSign != std::string::npos) {
            out.symbol = part.substr(0, atSign);
            out.side = std::atoi(part.c_str() + atSign + 1);
            const size_t left = part.find('+', atSign), top = part.find('+', left + 1);
            if (left != std::string::npos) {
                if (top == std::string::npos) return false;
                out.left = std::atoi(part.c_str() + left + 1);
                out.top = std::atoi(part.c_str() + top + 1);
            }
            if (!out.plates.empty() || out.side <= 0 || (left != std::string::npos && (out.left < 0 || out.top < 0)) ||
                std::find(std::begin(kMachineSymbols), std::end(kMachineSymbols), out.symbol) ==
                    std::end(kMachineSymbols))
                return false;
            continue;
        }
        const size_t by = part.find('x'), left = part.find('+', by), top = part.find('+', left + 1);
        if (by == std::string::npos || left == std::string::npos || top == std::string::npos) return false;
        const int32_t w = std::atoi(part.c_str()), h = std::atoi(part.c_str() + by + 1);
        const int32_t x = std::atoi(part.c_str() + left + 1), y = std::atoi(part.c_str() + top + 1);
        if (w <= 0 || h <= 0 || x < 0 || y < 0) return false;
        out.plates.push_back(PegRectangle::sized(x, y, w, h));
    }
    return !out.plates.empty() || !out.symbol.empty();
}

const char* const kWays[] = {"up", "down", "left", "right"};
bool isWay(const std::string& way) { return std::find(std::begin(kWays), std::end(kWays), way) != std::end(kWays); }

// A long arrow filling the rectangle along its way: a shaft and a head as wide as the rectangle's
// short side.
void longArrow(Canvas& c, const PegRectangle& r, const std::string& way, PegColour colour) {
    const bool vertical = way == "up" || way == "down";
    const int32_t across = vertical ? r.width() : r.height(), length = vertical ? r.height() : r.width();
    const int32_t head = std::min(across, length / 2), shaft = std::max(2, across / 4);
    // Along from the tail (0) to the point (length - 1), across from the left or top side.
    auto at = [&](int32_t a, int32_t b) {
        if (way == "down") return PegPoint::of(r.left + b, r.top + a);
        if (way == "up") return PegPoint::of(r.left + b, r.bottom - a);
        if (way == "right") return PegPoint::of(r.left + a, r.top + b);
        return PegPoint::of(r.right - a, r.top + b);
    };
    const int32_t mid = across / 2, neck = length - head;
    c.polygon({at(0, mid - shaft / 2), at(neck, mid - shaft / 2), at(neck, mid + shaft / 2), at(0, mid + shaft / 2)},
              colour);
    c.polygon({at(neck - 1, 0), at(length - 1, mid), at(neck - 1, across - 1)}, colour);
}

// A scale drawing "scale:N", "scale:N@FIRST-LAST" or "scale:N@FIRST-LAST+FROM-TO": its steps,
// the span of the slider's track along the scale (none when the last is 0) and the rows (of a
// wide scale; columns of a tall one) of the groove the slider's bar lies in (none when 0).
bool scaleOf(const std::string& drawing, int32_t& first, int32_t& last, int32_t* grooveFrom = nullptr,
             int32_t* grooveTo = nullptr) {
    first = last = 0;
    if (grooveFrom) *grooveFrom = *grooveTo = 0;
    if (drawing.compare(0, 6, "scale:") != 0 || std::atoi(drawing.c_str() + 6) <= 0) return false;
    const size_t atSign = drawing.find('@'), plus = drawing.find('+');
    if (atSign == std::string::npos) return plus == std::string::npos;
    if (!markOf(drawing.substr(atSign + 1, plus - atSign - 1), first, last)) return false;
    int32_t from = 0, to = 0;
    if (plus != std::string::npos && !markOf(drawing.substr(plus + 1), from, to)) return false;
    if (grooveFrom) *grooveFrom = from, *grooveTo = to;
    return true;
}

// An animation's motion, "motion:WAY:MOVING" or "motion:WAY:MOVING+STILL": what the user does,
// the machine's symbol MOVING moving its way over the frames (up, down, left, right or down to
// the middle), turning or blinking, beside the symbol STILL of the part it meets.
struct Motion {
    std::string way, moving, still;
};
const char* const kMotions[] = {"up", "down", "left", "right", "middle", "turn", "blink"};

bool motionOf(const std::string& drawing, Motion* out = nullptr) {
    if (drawing.compare(0, 7, "motion:") != 0) return false;
    const size_t colon = drawing.find(':', 7), plus = drawing.find('+', colon);
    if (colon == std::string::npos) return false;
    Motion m{drawing.substr(7, colon - 7), drawing.substr(colon + 1, plus - colon - 1),
             plus == std::string::npos ? std::string() : drawing.substr(plus + 1)};
    const auto known = [](const std::string& symbol) {
        return std::find(std::begin(kMachineSymbols), std::end(kMachineSymbols), symbol) != std::end(kMachineSymbols);
    };
    if (std::find(std::begin(kMotions), std::end(kMotions), m.way) == std::end(kMotions) || !known(m.moving) ||
        (!m.still.empty() && !known(m.still)))
        return false;
    if (out) *out = m;
    return true;
}

// One frame of an animation drawn as its motion says, on a face of its own: the symbols in the
// middle, the still one at the left; the way's arrow in the accent down the right (up, down, to
// the middle) or along the bottom (left, right); a turning arrow round a turning symbol; a
// blinking symbol in the accent every other frame.
Image drawMotion(const Picture& p, int32_t frame) {
    Motion m;
    motionOf(p.drawing, &m);
    Canvas c(p.width, p.height);
    // Square corners: the window may show the picture opaque.
    c.gradient(c.area(), kFaceTop, kFaceBottom);
    c.frame(c.area(), kEdge, 1);
    const int32_t frames = frameCount(p), progress = frames > 1 ? frame * 256 / (frames - 1) : 0;
    const int32_t pad = std::max(4, std::min(p.width, p.height) / 12);
    PegRectangle area = PegRectangle::of(pad, pad, p.width - 1 - pad, p.height - 1 - pad);
    const bool vertical = m.way == "up" || m.way == "down" || m.way == "middle";
    const bool horizontal = m.way == "left" || m.way == "right";
    PegRectangle strip = area;
    if (vertical) {
        strip.left = static_cast<int16_t>(area.right - p.width / 6);
        area.right = static_cast<int16_t>(strip.left - pad);
    } else if (horizontal) {
        strip.top = static_cast<int16_t>(area.bottom - p.height / 6);
        area.bottom = static_cast<int16_t>(strip.top - pad);
    }
    // The symbols' squares, with room to travel; the moving one shifted by its progress. In a tall
    // picture the moving one lies above the still one, side by side otherwise.
    const int32_t count = m.still.empty() ? 1 : 2;
    const bool stacked = count == 2 && area.height() >= 2 * area.width();
    const int32_t cell = (stacked ? area.height() : area.width()) / count;
    const int32_t side = std::min(stacked ? area.width() : area.height(), cell) * 4 / 5, travel = side / 5;
    const int32_t shift = m.way == "middle" ? travel * (progress - 256) / 256 : travel * progress / 256 - travel / 2;
    const int32_t dx = m.way == "left" ? -shift : m.way == "right" ? shift : 0;
    const int32_t dy = m.way == "up" ? -shift : m.way == "down" || m.way == "middle" ? shift : 0;
    auto square = [&](int32_t index, int32_t size) {
        const int32_t cx = stacked ? (area.left + area.right) / 2 : area.left + cell * index + cell / 2;
        const int32_t cy = stacked ? area.top + cell * index + cell / 2 : (area.top + area.bottom) / 2;
        return PegRectangle::sized(cx - size / 2, cy - size / 2, size, size);
    };
    const int32_t stillAt = stacked ? 1 : 0, movingAt = stacked ? 0 : count - 1;
    if (!m.still.empty()) drawMachine(c, m.still, square(stillAt, side), mix(kInk, kFaceBottom, 64), kAccent);
    PegRectangle moving = square(movingAt, m.way == "turn" ? side * 3 / 4 : side);
    moving = PegRectangle::sized(moving.left + dx, moving.top + dy, moving.width(), moving.height());
    const bool lit = m.way == "blink" && frame % 2 == 1;
    drawMachine(c, m.moving, moving, lit ? kAccent : kInk, lit ? kInk : kAccent);
    if (vertical || horizontal) {
        const int32_t across = vertical ? strip.width() : strip.height();
        const PegRectangle arrow =
            vertical ? PegRectangle::sized(strip.left, (strip.top + strip.bottom) / 2 - side / 2, across, side)
                     : PegRectangle::sized((strip.left + strip.right) / 2 - side / 2, strip.top, side, across);
        if (m.way != "middle") {
            longArrow(c, arrow, m.way, kAccent);
        } else {
            // The positions above, at and below the middle, the middle one marked.
            for (int32_t k = -1; k <= 1; ++k) {
                const int32_t y = (arrow.top + arrow.bottom) / 2 + k * side / 3, t = std::max(2, side / 24);
                c.fill(PegRectangle::of(arrow.left + (k == 0 ? 0 : across / 3), y - t, arrow.right, y + t),
                       k == 0 ? kAccent : mix(kInk, kFaceBottom, 96));
            }
        }
    }
    if (m.way == "turn") {
        // Three quarters of a circle round the symbol, its head a quarter turn on each frame.
        const int32_t cx = (moving.left + moving.right) / 2, cy = (moving.top + moving.bottom) / 2;
        const int32_t radius = side * 9 / 16, t = std::max(2, side / 20);
        const double start = frame * kPi / 2;
        PegPoint last = PegPoint::of(cx + static_cast<int32_t>(std::lround(std::cos(start) * radius)),
                                     cy + static_cast<int32_t>(std::lround(std::sin(start) * radius)));
        for (int32_t i = 1; i <= 24; ++i) {
            const double a = start + 1.5 * kPi * i / 24;
            const PegPoint next = PegPoint::of(cx + static_cast<int32_t>(std::lround(std::cos(a) * radius)),
                                               cy + static_cast<int32_t>(std::lround(std::sin(a) * radius)));
            c.line(last.x, last.y, next.x, next.y, kAccent, t);
            last = next;
        }
        const double end = start + 1.5 * kPi, head = side / 6.0;
        const double tx = -std::sin(end), ty = std::cos(end);  // the way the arc runs at its end
        const double nx = std::cos(end), ny = std::sin(end);
        c.polygon({PegPoint::of(last.x + static_cast<int32_t>(std::lround(tx * head)),
                                last.y + static_cast<int32_t>(std::lround(ty * head))),
                   PegPoint::of(last.x + static_cast<int32_t>(std::lround(nx * head / 2)),
                                last.y + static_cast<int32_t>(std::lround(ny * head / 2))),
                   PegPoint::of(last.x - static_cast<int32_t>(std::lround(nx * head / 2)),
                                last.y - static_cast<int32_t>(std::lround(ny * head / 2)))},
                  kAccent);
    }
    return c.finish(p.name);
}

// A picture as its meaning says, in its normal state: a face (panels and buttons; a large
// one as a background) or none (icons, on the transparent white), and on it the icon set's
// glyph, the machine's symbol or the text.
Image drawMeant(const Picture& p, const std::string& name) {
    Canvas c(p.width, p.height);
    std::string d;
    const Tone* tone = toneOf(p.drawing, &d);
    const PegColour ink = tone ? tone->ink : kInk, accent = tone ? tone->accent : kAccent;
    // A tile: a face with the glyph at its left end, the control it holds lying on the right.
    const bool tile = d.compare(0, 5, "tile:") == 0;
    if (tile) d = "icon:" + d.substr(5);
    // A list entry: a face over the left three quarters with the glyph at its left end and the
    // row's text beside it; the right quarter stays clear for the mark the entry's widget lays there.
    const bool entry = d.compare(0, 6, "entry:") == 0;
    if (entry) d = "icon:" + d.substr(6);
    // A bubble's pointer: clear but for an arrow head on its left edge at the row N pixels down,
    // pointing at the control beside the bubble that the card it shows belongs to.
    const int32_t pointer = d.compare(0, 8, "pointer:") == 0 ? std::atoi(d.c_str() + 8) : 0;
    // Icons lie on the transparent white, unless a light text lies on them: then on a badge.
    // A mark: clear but for a frame in the light accent around the rows it names, over the control
    // that is chosen there.
    int32_t markTop = 0, markBottom = 0;
    const bool mark = d.compare(0, 5, "mark:") == 0 && markOf(d.substr(5), markTop, markBottom);
    const bool face = (p.kind == "panel" || p.kind == "button" || tone || tile || d.compare(0, 4, "way:") == 0) &&
                      !entry && pointer == 0 && !mark && d != "switch";
    const bool ground = p.width >= 200 && p.height >= 200;
    // A row of a stack whose rows overlap: the face below the band the row above reaches into.
    // "inset:N+machine:..." also bears the symbol on that face: a badge below a text that the
    // screen writes across its top band. "inset:N/L" also leaves the left L columns clear: a badge
    // drawn where another one lies over it, in a wider room.
    PegRectangle faceArea = c.area();
    if (d.compare(0, 6, "inset:") == 0) {
        faceArea.top = static_cast<int16_t>(std::atoi(d.c_str() + 6));
        const size_t slash = d.find('/');
        if (slash != std::string::npos && slash < d.find('+'))
            faceArea.left = static_cast<int16_t>(std::atoi(d.c_str() + slash + 1));
        const size_t plus = d.find('+');
        d = plus == std::string::npos ? "inset:" : d.substr(plus + 1);
    }
    // A panel with a dark band along its bottom: the light texts of the row that lies there read on it.
    const int32_t footer = d.compare(0, 7, "footer:") == 0 ? std::atoi(d.c_str() + 7) : 0;
    // An outline: a tile's frame, open inside, so that the picture under the tile shows.
    const bool open = d == "outline";
    if (face)
        roundedFace(c, faceArea,
                    open     ? kWhite
                    : tone   ? tone->top
                    : ground ? kGroundTop
                             : kFaceTop,
                    open     ? kWhite
                    : tone   ? tone->bottom
                    : ground ? kGroundBottom
                             : kFaceBottom,
                    tone ? ink : kEdge, ground || open ? 2 : 1);
    if (footer > 0)
        roundedFace(c, PegRectangle::of(2, p.height - footer, p.width - 3, p.height - 3), kDarkTop, kDarkBottom,
                    kDarkInk, 1);
    // The symbol in a square inside the padding; in a wide picture at its left end, so that the
    // text the screen writes on it keeps the rest.
    const int32_t side = std::min<int32_t>(faceArea.width(), faceArea.height());
    const int32_t pad = face ? std::max(3, side / 6) : std::max(1, side / 12);
    PegRectangle box = PegRectangle::of(faceArea.left + pad, faceArea.top + pad, p.width - 1 - pad, p.height - 1 - pad);
    if (p.width >= 3 * p.height) box.right = box.left + box.height() - 1;
    // A tile's glyph at the size of the menu buttons' icons, in the middle of its left three fifths.
    if (tile) {
        const int32_t square = std::min<int32_t>(box.height(), 64), x = p.width * 3 / 10 - square / 2;
        const int32_t y = (p.height - square) / 2;
        box = PegRectangle::of(x, y, x + square - 1, y + square - 1);
    }
    if (entry) {
        const PegRectangle shown = PegRectangle::of(0, 0, p.width * 3 / 4 - 1, p.height - 1);
        roundedFace(c, shown, tone ? tone->top : kFaceTop, tone ? tone->bottom : kFaceBottom, tone ? ink : kEdge, 1);
        const int32_t inner = std::max(3, p.height / 6), square = p.height - 2 * inner;
        box = PegRectangle::sized(inner, inner, square, square);
        c.text(PegRectangle::of(box.right + inner / 2, inner, shown.right - inner / 2, p.height - 1 - inner), p.text(),
               ink);
    }
    // A machine symbol; with rows kept clear for a value, in the taller part of the box beside them.
    std::string symbol, caption;
    int32_t clearTop = 0, clearBottom = 0;
    if (d.compare(0, 8, "machine:") == 0 && machineOf(d.substr(8), symbol, clearTop, clearBottom, &caption)) {
        PegRectangle room = besideRows(box, clearTop, clearBottom);
        if (!caption.empty()) {
            // The text in a band of the small font's height along the box's bottom.
            const PegRectangle band = PegRectangle::of(0, room.bottom - 13, p.width - 1, room.bottom);
            room.bottom = static_cast<int16_t>(band.top - 1);
            c.text(band, caption, ink);
        }
        drawMachine(c, symbol, room, ink, accent);
    }
    // A way: a long arrow down the face's right quarter, the part that moves that way lying over
    // the rest.
    if (d.compare(0, 4, "way:") == 0)
        longArrow(c, PegRectangle::of(p.width * 3 / 4, pad, p.width - 1 - pad / 2, p.height - 1 - pad), d.substr(4),
                  accent);
    // Two of the machine's symbols, one in the middle of each half (the choices lying over them).
    if (d.compare(0, 7, "halves:") == 0) {
        const size_t bar = d.find('|');
        const int32_t half = p.width / 2, square = std::min(half, p.height) / 2;
        for (int32_t i = 0; i < 2; ++i) {
            const int32_t x = i * half + (half - square) / 2, y = (p.height - square) / 2;
            drawMachine(c, i == 0 ? d.substr(7, bar - 7) : d.substr(bar + 1),
                        PegRectangle::of(x, y, x + square - 1, y + square - 1), ink, accent);
        }
    }
    // A switch's track: the left half in the accent with the on mark, the right half the face with
    // the off mark. The knob lies over the left half while the switch is off and over the right
    // half while it is on, so the half that shows tells the state.
    // In a taller room the track is a band of the knob's height across its middle.
    if (d == "switch") {
        const int32_t band = std::min<int32_t>(p.height, 60), top = (p.height - band) / 2;
        const int32_t half = p.width / 2, r = std::max(3, std::min(half, band) / 6);
        const PegColour on = tone ? tone->accent : kAccent;
        roundedFace(c, PegRectangle::sized(0, top, p.width, band), on, on, ink, 1);
        roundedFace(c, PegRectangle::sized(half, top, p.width - half, band), tone ? tone->top : kFaceTop,
                    tone ? tone->bottom : kFaceBottom, ink, 1);
        const int32_t cy = p.height / 2, t = std::max(2, r / 2);
        c.fill(PegRectangle::of(half / 2 - t / 2, cy - r, half / 2 - t / 2 + t - 1, cy + r), kDarkInk);
        c.ring(PegRectangle::of(half + half / 2 - r, cy - r, half + half / 2 + r, cy + r), ink, t);
    }
    if (d.compare(0, 5, "text:") == 0) c.text(box, d.substr(5), ink);
    if (d.compare(0, 7, "fabric:") == 0) drawFabric(c, d.substr(7), box, ink, accent);
    // A slider's scale: N steps of ticks, the long ones at its ends and middle, up the left side
    // of a tall face (the first step at the bottom) or along the top of a wide one (at the left),
    // over the track's span where one is given; the rest of the face clear for the bar and handle
    // that the slider lays over it.
    // A groove along the span, where given, shows the whole track the bar fills and the handle
    // stands on.
    int32_t spanFirst = 0, spanLast = 0, grooveFrom = 0, grooveTo = 0;
    if (scaleOf(d, spanFirst, spanLast, &grooveFrom, &grooveTo)) {
        const int32_t steps = std::atoi(d.c_str() + 6);
        const bool wide = p.width > p.height;
        const int32_t along = wide ? p.width : p.height, across = wide ? p.height : p.width;
        if (spanLast == 0) spanFirst = pad, spanLast = along - 1 - pad;
        if (grooveTo > 0)
            c.fill(wide ? PegRectangle::of(spanFirst, grooveFrom, spanLast, grooveTo)
                        : PegRectangle::of(grooveFrom, spanFirst, grooveTo, spanLast),
                   mix(ink, kFaceBottom, 96));
        for (int32_t k = 0; k <= steps; ++k) {
            const int32_t at =
                wide ? spanFirst + (spanLast - spanFirst) * k / steps : spanLast - (spanLast - spanFirst) * k / steps;
            const bool major = k == 0 || k == steps || 2 * k == steps;
            const int32_t length = major ? across / 5 : across / 9;
            c.fill(wide ? PegRectangle::of(at - 1, pad, at, pad + length)
                        : PegRectangle::of(pad, at - 1, pad + length, at),
                   major ? ink : accent);
        }
    }
    if (mark) {
        const int32_t w = std::max(2, p.width / 28);
        for (int32_t k = 0; k < w; ++k)
            roundedFace(c,
                        PegRectangle::of(2 + k, markTop + k, p.width - 3 - k, std::min(markBottom, p.height - 1) - k),
                        kWhite, kWhite, kDarkAccent, 1);
    }
    // Plates: clear but for a dark plate over each rectangle, which the light texts of the panels
    // lying there read on, and the machine's symbol in its square.
    Plates plates;
    if (d.compare(0, 7, "plates:") == 0 && platesOf(d.substr(7), plates)) {
        for (const PegRectangle& plate : plates.plates) roundedFace(c, plate, kDarkTop, kDarkBottom, kDarkInk, 1);
        if (!plates.symbol.empty()) {
            const int32_t inner = std::max(1, plates.side / 12);
            const bool placed = plates.top >= 0;
            const int32_t x = placed ? plates.left : 0, y = placed ? plates.top : (p.height - plates.side) / 2;
            drawMachine(
                c, plates.symbol,
                PegRectangle::of(x + inner, y + inner, x + plates.side - 1 - inner, y + plates.side - 1 - inner), ink,
                accent);
        }
    }
    // A column: the face (or a tab of its own along the columns given) with a symbol in the middle
    // of each span of rows, the controls lying over them; the chosen one dark on a plate of the
    // light accent.
    Column column;
    if (d.compare(0, 7, "column:") == 0) columnOf(d.substr(7), column);
    const int32_t columnLeft = column.width > 0 ? std::max<int32_t>(0, p.width - column.width) : 0;
    const int32_t columnRight = p.width - 1;
    const int32_t columnPad = column.width > 0 ? std::max(3, (columnRight - columnLeft + 1) / 6) : pad;
    const PegColour chosenInk = tone ? tone->bottom : kInk, plate = tone ? tone->accent : kDarkAccent;
    auto spanBox = [&](const Span& span) {
        const int32_t side = std::min({span.bottom - span.top + 1, columnRight - columnLeft + 1 - 2 * columnPad, 48});
        const int32_t x = (columnLeft + columnRight + 1 - side) / 2, y = (span.top + span.bottom + 1 - side) / 2;
        return PegRectangle::sized(x, y, side, side);
    };
    if (column.width > 0)
        roundedFace(c, PegRectangle::of(columnLeft, 0, columnRight, p.height - 1), tone ? tone->top : kFaceTop,
                    tone ? tone->bottom : kFaceBottom, tone ? ink : kEdge, 1);
    for (const Span& span : column.spans) {
        if (span.chosen)
            roundedFace(c, PegRectangle::of(columnLeft + 3, span.top + 3, columnRight - 3, span.bottom - 3), plate,
                        plate, plate, 1);
        if (span.machine)
            drawMachine(c, span.glyph, spanBox(span), span.chosen ? chosenInk : ink, span.chosen ? kAccent : accent);
    }
    if (pointer > 0) {
        const int32_t half = std::max(4, std::min(p.width, p.height) / 20), y = std::min(pointer, p.height - 1);
        c.polygon({at(0, y), at(half * 3 / 2, y - half), at(half * 3 / 2, y + half)}, accent);
    }
    Image image = c.finish(name);
    std::string glyph;
    int32_t columns = 0;
    if (d.compare(0, 5, "icon:") == 0 && glyphOf(d.substr(5), glyph, clearTop, clearBottom, &columns)) {
        PegRectangle room = besideRows(box, clearTop, clearBottom);
        if (columns > 0)
            room = PegRectangle::of(room.left, room.top, std::min<int32_t>(room.right, columns - 1), room.bottom);
        drawGlyph(image, glyph, room, ink);
    }
    std::string second;
    if (d.compare(0, 5, "icon:") == 0 && glyphPairOf(d.substr(5), glyph, second))
        drawGlyphPair(image, glyph, second, box, ink);
    for (const Span& span : column.spans)
        if (!span.machine) drawGlyph(image, span.glyph, spanBox(span), span.chosen ? chosenInk : ink);
    return image;
}

Image drawPanel(const Picture& p) {
    Canvas c(p.width, p.height);
    const PegColour top = p.colour(0), border = p.colour(1), bottom = p.colour(2, top);
    c.gradient(c.area(), top, bottom);
    c.frame(c.area(), border, 2);
    if (!p.text().empty()) c.textAt(12, 8, p.text(), border);
    if (!p.symbol().empty())
        drawSymbol(c, p.symbol(), PegRectangle::of(8, 8, p.width - 9, p.height - 9), border, mix(top, border, 96), 0);
    return c.finish(p.name);
}

// The button's face in one of its looks: raised, pressed (darker, contents one pixel down and
// right), disabled (washed out), selected (a thick frame) or alternate (ink and face swapped).
Image drawButton(const Picture& p, const std::string& variant) {
    Canvas c(p.width, p.height);
    PegColour face = p.colour(0), border = p.colour(1), ink = p.colour(2);
    int32_t shift = 0, frameWidth = 2;
    if (variant == "PRESSED") {
        face = mix(face, 0x000000, 48);
        shift = 1;
    } else if (variant == "DISABLED") {
        face = mix(face, 0xC0C0C0, 160);
        border = mix(border, 0xC0C0C0, 160);
        ink = mix(ink, 0xC0C0C0, 176);
    } else if (variant == "SELECTED") {
        border = ink;
        frameWidth = 4;
    } else if (variant == "ALTERNATE") {
        std::swap(face, ink);
    }
    const PegRectangle inner = PegRectangle::of(2, 2, p.width - 3, p.height - 3);
    c.gradient(inner, mix(face, kWhite, shift ? 0 : 96), face);
    c.frame(c.area(), border, frameWidth);
    const int32_t pad = std::max(4, std::min(p.width, p.height) / 8);
    drawLabel(c, p.symbol(), p.text(),
              PegRectangle::of(pad + shift, pad + shift, p.width - 1 - pad + shift, p.height - 1 - pad + shift), ink,
              mix(face, ink, 96), 0);
    return c.finish(p.name + variant);
}

Image drawIcon(const Picture& p, int32_t frame) {
    Canvas c(p.width, p.height);
    const PegColour ink = p.colour(0), badge = p.colour(1), accent = p.colour(2);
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
    if (pattern == "stripes")
        for (int32_t d = -p.height; d < p.width; d += cell)
            c.line(d, 0, d + p.height, p.height, ink, std::max(1, cell / 5));
    return c.finish(p.name);
}

// A calibration target: the cross-hair on white, two colours only.
Image drawTarget(const Picture& p) {
    Canvas c(p.width, p.height);
    drawSymbol(c, "cross", c.area(), p.colour(0), kNoColour, 0);
    return c.finish(p.name);
}

std::vector<std::string> split(const std::string& line, char by) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(line);
    while (std::getline(in, part, by)) parts.push_back(part);
    if (!line.empty() && line.back() == by) parts.emplace_back();
    return parts;
}

size_t coloursNeeded(const std::string& kind) {
    if (kind == "panel" || kind == "wallpaper" || kind == "animation") return 2;
    if (kind == "button") return 3;
    if (kind == "icon" || kind == "target") return 1;
    return 0;
}

}  // namespace

std::string Picture::symbol() const { return label.substr(0, label.find('|')); }

std::string Picture::text() const {
    const size_t bar = label.find('|');
    return bar == std::string::npos ? std::string() : label.substr(bar + 1);
}

std::string baseName(const std::string& name) {
    std::string base, state;
    return stripState(name, base, state) ? base : name;
}

std::string stateOf(const std::string& name) {
    std::string base, state;
    return stripState(name, base, state) ? state : "NORMAL";
}

// Whether a drawing is "halves:A|B" of two of the machine's symbols.
bool halvesOf(const std::string& drawing) {
    const size_t bar = drawing.find('|');
    if (drawing.compare(0, 7, "halves:") != 0 || bar == std::string::npos) return false;
    const auto known = [](const std::string& symbol) {
        return std::find(std::begin(kMachineSymbols), std::end(kMachineSymbols), symbol) != std::end(kMachineSymbols);
    };
    return known(drawing.substr(7, bar - 7)) && known(drawing.substr(bar + 1));
}

bool readMeanings(const std::string& path, Meanings& meanings, std::string& error) {
    error.clear();
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::string line;
    for (int32_t number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const std::string where = path + ":" + std::to_string(number);
        const size_t first = line.find(','), second = line.find(',', first + 1);
        if (second == std::string::npos) {
            error = where + ": name, drawing and meaning expected";
            return false;
        }
        const std::string name = line.substr(0, first), spelt = line.substr(first + 1, second - first - 1);
        std::string drawing;
        const bool toned = toneOf(spelt, &drawing) != nullptr;
        const std::string meaning = line.substr(second + 1);
        std::string symbol, paired;
        int32_t top = 0, bottom = 0;
        const bool machine =
            drawing.compare(0, 8, "machine:") == 0 && machineOf(drawing.substr(8), symbol, top, bottom);
        Column column;
        Plates plates;
        if (name.empty() || meaning.empty()) {
            error = where + ": a name and its meaning expected";
        } else if (!(drawing == "plain" || drawing == "own" ||
                     (drawing.compare(0, 6, "inset:") == 0 &&
                      (std::atoi(drawing.c_str() + 6) > 0 ||
                       (drawing.find('/') < drawing.find('+') &&
                        std::atoi(drawing.c_str() + drawing.find('/') + 1) > 0)) &&
                      (drawing.find('+') == std::string::npos ||
                       (drawing.compare(drawing.find('+') + 1, 8, "machine:") == 0 &&
                        machineOf(drawing.substr(drawing.find('+') + 9), symbol, top, bottom)))) ||
                     (drawing.compare(0, 7, "footer:") == 0 && std::atoi(drawing.c_str() + 7) > 0) ||
                     (drawing.compare(0, 8, "pointer:") == 0 && std::atoi(drawing.c_str() + 8) > 0) ||
                     (drawing.compare(0, 7, "column:") == 0 && columnOf(drawing.substr(7), column)) ||
                     (drawing.compare(0, 5, "mark:") == 0 && markOf(drawing.substr(5), top, bottom)) ||
                     (drawing.compare(0, 7, "plates:") == 0 && platesOf(drawing.substr(7), plates)) ||
                     scaleOf(drawing, top, bottom) ||
                     (drawing.compare(0, 7, "fabric:") == 0 &&
                      std::find(std::begin(kFabrics), std::end(kFabrics), drawing.substr(7)) != std::end(kFabrics)) ||
                     drawing == "outline" || drawing == "switch" || halvesOf(drawing) ||
                     (drawing.compare(0, 5, "text:") == 0 && drawing.size() > 5) ||
                     (drawing.compare(0, 5, "icon:") == 0 && glyphOf(drawing.substr(5), symbol, top, bottom)) ||
                     (drawing.compare(0, 5, "icon:") == 0 && glyphPairOf(drawing.substr(5), symbol, paired)) ||
                     (drawing.compare(0, 4, "way:") == 0 && isWay(drawing.substr(4))) || motionOf(drawing) ||
                     (drawing.compare(0, 5, "tile:") == 0 && IconFont::instance().has(drawing.substr(5))) ||
                     (drawing.compare(0, 6, "entry:") == 0 && IconFont::instance().has(drawing.substr(6))) ||
                     machine)) {
            error = where + ": unknown drawing " + drawing;
        } else if (toned && (drawing == "own" || motionOf(drawing))) {
            error = where + ": a picture drawn as its row or its motion says takes no tone";
        } else if (!meanings.emplace(name, Meaning{spelt, meaning, where}).second) {
            error = where + ": " + name + " has a meaning already";
        }
        if (!error.empty()) return false;
    }
    return true;
}

bool attachMeanings(std::vector<Picture>& pictures, const Meanings& meanings, std::string& error) {
    for (Picture& p : pictures) {
        // The name itself, else the name without its state words one by one.
        std::string name = p.name;
        while (!name.empty() && name.back() == ' ') name.pop_back();
        auto found = meanings.find(name);
        std::string base, state, first;
        while (found == meanings.end() && stripState(name, base, state)) {
            if (first.empty()) first = state;
            name = base;
            found = meanings.find(name);
        }
        if (found == meanings.end()) {
            error = p.where + ": " + p.name + " has no meaning in the meaning table";
            return false;
        }
        // An animation is drawn as its motion says or as its row does; wallpapers, targets and the
        // placeholder keep their rows' own drawing.
        const bool faced = p.kind == "panel" || p.kind == "button" || p.kind == "icon";
        const bool moving = motionOf(found->second.drawing);
        if (moving != (p.kind == "animation") && found->second.drawing != "own") {
            error = found->second.where + ": " + p.name +
                    (moving ? " is no animation to move" : " is drawn as its row says (own) or as a motion");
            return false;
        }
        if (found->second.drawing != "own" && !moving && (!faced || p.archive == "placeholder")) {
            error = found->second.where + ": " + p.name + " is drawn as its row says (own)";
            return false;
        }
        p.drawing = found->second.drawing;
        p.state = first.empty() ? "NORMAL" : first;
        if (p.kind == "button")
            for (const char* variant : kButtonVariants) {
                const auto own = meanings.find(p.name + variant);
                if (own != meanings.end()) p.variants[variant] = own->second.drawing;
            }
    }
    return true;
}

bool readPictures(const std::vector<std::string>& manifests, const Meanings& meanings, std::vector<Picture>& pictures,
                  std::string& error) {
    std::map<std::pair<std::string, std::string>, std::pair<size_t, size_t>> drawn;  // manifest, index
    for (size_t m = 0; m < manifests.size(); ++m) {
        std::vector<Picture> read;
        if (!readManifest(manifests[m], read, error) || !attachMeanings(read, meanings, error)) return false;
        for (Picture& p : read) {
            const auto [at, fresh] =
                drawn.emplace(std::make_pair(p.name, p.archive), std::make_pair(m, pictures.size()));
            if (fresh) {
                pictures.push_back(std::move(p));
            } else if (at->second.first == m) {
                error = p.where + ": " + p.name + " is drawn twice";
                return false;
            } else if (Picture& first = pictures[at->second.second];
                       first.kind == "panel" && p.kind == "panel" && first.drawing.compare(0, 5, "plain") == 0) {
                // A plain face shown behind larger widgets is drawn at their size (a symbol stays
                // at the size of its first widget).
                first.width = std::max(first.width, p.width);
                first.height = std::max(first.height, p.height);
            }
        }
    }
    return true;
}

int32_t frameCount(const Picture& picture) {
    return picture.kind == "animation" ? std::atoi(picture.text().c_str()) : 1;
}

bool readManifest(const std::string& path, std::vector<Picture>& pictures, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::string line, from;
    for (int32_t number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A generated manifest names the source line of its next row: "# from FILE:LINE".
        if (line.compare(0, 7, "# from ") == 0) from = line.substr(7);
        if (line.empty() || line[0] == '#') continue;
        const std::string where = path + ":" + std::to_string(number) + ": ";
        const std::vector<std::string> f = split(line, ',');
        if (f.size() != 7) {
            error = where + "seven fields expected";
            return false;
        }
        Picture p;
        p.name = f[0];
        p.width = std::atoi(f[1].c_str());
        p.height = std::atoi(f[2].c_str());
        p.kind = f[3];
        p.label = f[5];
        p.archive = f[6];
        p.where = from.empty() ? path + ":" + std::to_string(number)
                               : from + " (" + path + ":" + std::to_string(number) + ")";
        from.clear();
        bool coloursRead = true;
        for (const std::string& c : split(f[4], ' ')) {
            if (c.empty()) continue;
            char* end = nullptr;
            const unsigned long value = std::strtoul(c.c_str(), &end, 16);
            coloursRead = coloursRead && (c == "none" || (c.size() == 6 && *end == '\0'));
            p.colours.push_back(c == "none" ? kNoColour : static_cast<PegColour>(value));
        }
        const size_t needed = coloursNeeded(p.kind);
        if (!coloursRead) {
            error = where + "colours are six hexadecimal digits or none";
        } else if (p.name.empty() || p.width < 1 || p.height < 1 || p.width > 4096 || p.height > 4096) {
            error = where + "a name and a size of 1 to 4096 pixels expected";
        } else if (needed == 0) {
            error = where + "unknown kind " + p.kind;
        } else if (p.colours.size() < needed) {
            error = where + std::to_string(needed) + " colours expected";
        } else if (p.kind == "wallpaper"
                       ? std::find(std::begin(kPatterns), std::end(kPatterns), p.label) == std::end(kPatterns)
                       : std::find(std::begin(kSymbols), std::end(kSymbols), p.symbol()) == std::end(kSymbols)) {
            error = where + "unknown symbol or pattern " + p.label;
        } else if (p.kind == "animation" && (frameCount(p) < 2 || frameCount(p) > 4)) {
            error = where + "an animation has two to four frames";
        }
        if (!error.empty()) return false;
        pictures.push_back(std::move(p));
    }
    return true;
}

namespace {
std::vector<Image> drawAtOwnSize(const Picture& p, const std::string& only = "");
}  // namespace

std::vector<Image> drawPicture(const Picture& p) {
    std::vector<Image> images = drawAtOwnSize(p);
    for (const Sized& s : p.sized) {
        Picture again = p;
        again.sized.clear();
        again.width = s.width;
        again.height = s.height;
        for (Image& image : drawAtOwnSize(again, s.file)) {
            image.name = s.name();
            images.push_back(std::move(image));
        }
    }
    return images;
}

std::vector<std::string> pictureFiles(const Picture& p) {
    if (p.kind != "button") return {p.name};
    std::vector<std::string> files;
    for (const char* variant : kButtonVariants) files.push_back(p.name + variant);
    return files;
}

bool attachSizes(std::vector<Picture>& pictures, const std::string& path, bool everyRow, std::string& error) {
    error.clear();
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::map<std::string, Picture*> writer;
    for (Picture& p : pictures)
        for (const std::string& file : pictureFiles(p)) writer.emplace(file, &p);
    std::string line;
    for (int32_t number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const std::string where = path + ":" + std::to_string(number);
        const std::vector<std::string> f = split(line, ',');
        Sized s;
        if (f.size() == 5) {
            s = {f[0],
                 std::atoi(f[1].c_str()),
                 std::atoi(f[2].c_str()),
                 std::atoi(f[3].c_str()),
                 std::atoi(f[4].c_str()),
                 where};
        }
        const auto found = writer.find(s.file);
        if (f.size() != 5 || s.width < 1 || s.height < 1 || s.width > s.roomWidth || s.height > s.roomHeight ||
            s.roomWidth > 4096 || s.roomHeight > 4096) {
            error = where + ": a file, a room and a size of 1 pixel to the room's expected";
        } else if (found == writer.end()) {
            if (everyRow) error = where + ": no manifest writes " + s.file;
        } else if (const std::string& kind = found->second->kind;
                   kind != "panel" && kind != "button" && kind != "icon") {
            error = where + ": " + s.file + " is drawn at its own size only (" + kind + ")";
        } else {
            found->second->sized.push_back(s);
        }
        if (!error.empty()) return false;
    }
    return true;
}

namespace {

// Its images, or only the file given.
std::vector<Image> drawAtOwnSize(const Picture& p, const std::string& only) {
    std::vector<Image> images;
    if (p.kind == "animation" && motionOf(p.drawing)) {
        for (int32_t i = 0; i < frameCount(p); ++i) images.push_back(drawMotion(p, i));
        return images;
    }
    if (!p.drawing.empty() && p.drawing != "own") {
        if (p.kind == "button") {
            for (const char* variant : kButtonVariants) {
                if (!only.empty() && only != p.name + variant) continue;
                // A look with a row of its own is drawn as that row says, else from the normal.
                const auto own = p.variants.find(variant);
                Picture look = p;
                if (own != p.variants.end()) look.drawing = own->second;
                images.push_back(drawMeant(look, p.name + variant));
                if (own == p.variants.end()) deriveState(images.back(), variant);
            }
        } else {
            images.push_back(drawMeant(p, p.name));
            deriveState(images.back(), p.state);
        }
        return images;
    }
    if (p.kind == "panel") {
        images.push_back(drawPanel(p));
    } else if (p.kind == "button") {
        for (const char* variant : kButtonVariants)
            if (only.empty() || only == p.name + variant) images.push_back(drawButton(p, variant));
    } else if (p.kind == "icon") {
        images.push_back(drawIcon(p, 0));
    } else if (p.kind == "animation") {
        for (int32_t i = 0; i < frameCount(p); ++i) images.push_back(drawIcon(p, i));
    } else if (p.kind == "wallpaper") {
        images.push_back(drawWallpaper(p));
    } else if (p.kind == "target") {
        images.push_back(drawTarget(p));
    }
    return images;
}

}  // namespace

}  // namespace uigfx
