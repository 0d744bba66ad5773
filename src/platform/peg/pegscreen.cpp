/*
 * Draws shapes, pictures and text in software into a screen's own 32-bit pixels, or into a bitmap
 * that stands in for them for a while. Drawing goes on between beginDraw and endDraw, which keep a
 * stack of clips: on the screen a clip is also cut to the invalidated area, and the end of the
 * outermost pass hands that area on to be shown. The drawing methods get their clip from clipFor
 * and end in the blit kernels' row loops or in single pixels. The clip is the only bounds check on
 * those writes, so it has to lie within the current target.
 */
#include "peg/pegscreen.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>
#include <new>

#include "peg/pegbitmappool.h"
#include "peg/pegblitkernels.h"
#include "peg/pegcolour.h"
#include "peg/pegfont.h"
#include "peg/pegkit.h"
#include "peg/pegpresentationmanager.h"
#include "peg/pegrowcache.h"
#include "peg/pegthing.h"

namespace peg {

namespace {

// One flag for all screens. It is atomic so that it can be set from another thread; the relaxed
// order carries the flag alone, so other data written before it is not published by it.
std::atomic<bool> gDrawingHeld{false};

// The top byte is transparency, 0 being opaque, so this light grey is blended with what lies below
// it.
constexpr PegColour kShadowColour = 0x7DD9D9D9;
// White with the lowest bit of blue off. Its top byte is 0, so as a picture's key it is an
// ordinary opaque colour: a pixel drawn in exactly this value counts as not drawn.
constexpr PegColour kTransparentFill = 0xFFFFFE;
// The pixels of a palette's picture expanded at a time.
constexpr int32_t kExpandChunk = 256;

// Works on target coordinates, not on offsets within the shape, so patterned areas that touch, or
// one area drawn in several clipped pieces, join without a seam.
inline bool patternHolds(uint8_t fillFlags, int32_t x, int32_t y) {
    switch (fillFlags) {
        case kFillPatternChecker:
            return ((x + y) & 1) == 0;
        case kFillPatternRows:
            return (y & 1) == 0;
        default:
            return true;
    }
}

// 16 + 216 + 24 entries fill the 256 exactly. In the cube, red, green and blue steps 1, 2, 3 land
// at index 16 + 36 + 12 + 3 = 67 and give 51, 102, 153; the greys run from 8 to 238 at indexes 232
// to 255.
struct DefaultPalette {
    uint8_t rgb[256 * 3];
    DefaultPalette() {
        // The 16 standard colours, a 6 x 6 x 6 cube, then 24 greys.
        static const uint8_t standard[16][3] = {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                                                {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
                                                {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                                                {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
        int32_t i = 0;
        for (const auto& c : standard)
            for (uint8_t v : c) rgb[i++] = v;
        for (int32_t r = 0; r < 6; ++r)
            for (int32_t g = 0; g < 6; ++g)
                for (int32_t b = 0; b < 6; ++b) {
                    rgb[i++] = static_cast<uint8_t>(r * 51);
                    rgb[i++] = static_cast<uint8_t>(g * 51);
                    rgb[i++] = static_cast<uint8_t>(b * 51);
                }
        for (int32_t k = 0; k < 24; ++k)
            for (int32_t c = 0; c < 3; ++c) rgb[i++] = static_cast<uint8_t>(8 + k * 10);
    }
};

}  // namespace

// Negative sizes become 0, which gives a screen without pixels. The row pointers and the target
// point into the pixel vector, so it must keep its size and storage for as long as the screen
// lives.
PegScreen::PegScreen(const PegRectangle& rect)
    : width_(std::max(rect.width(), 0)),
      height_(std::max(rect.height(), 0)),
      screenRect_(PegRectangle::sized(0, 0, width_, height_)),
      pixels_(static_cast<size_t>(width_) * height_, 0),
      rows_(height_) {
    for (int32_t y = 0; y < height_; ++y) rows_[y] = pixels_.data() + static_cast<size_t>(y) * width_;
    target_ = {pixels_.data(), width_, height_};
    setPalette(0, 256, defaultPalette());
}

// Takes the screen out of the global pointer only if it is the current one; a screen made current
// since then stays so.
PegScreen::~PegScreen() {
    if (getPegScreen() == this) setPegScreen(nullptr);
}

const uint8_t* PegScreen::multiplicationTable() { return peg::multiplicationTable(); }

const uint8_t* PegScreen::defaultPalette() {
    static const DefaultPalette palette;
    return palette.rgb;
}

PegRectangle PegScreen::targetRect() const { return PegRectangle::sized(0, 0, target_.width, target_.height); }

// A clip is pushed even when it is empty, so that each beginDraw can be matched by one endDraw.
// The invalidated area and the hold apply to the screen only: while a bitmap is the target, saved_
// is not empty and the whole bitmap may be drawn.
void PegScreen::beginDraw(PegThing* thing) {
    PegRectangle clip = thing ? thing->clipRect() : targetRect();
    clip = clip.intersect(targetRect());
    if (saved_.empty()) clip = isDrawingHeld() ? PegRectangle{} : clip.intersect(invalid_);
    clips_.push_back(clip);
}

void PegScreen::endDraw() {
    if (clips_.empty()) return;
    clips_.pop_back();
    // Inner passes, passes into a bitmap and held passes show nothing. A held pass also leaves
    // invalid_ as it is, so the area is still due once drawing is released.
    if (!clips_.empty() || !saved_.empty() || isDrawingHeld()) return;
    PegRowCache::endPass();
    // Joins what is still invalid with what markDrawn moved aside, as both were drawn in this
    // pass. Both are cleared before the two calls below, so an area invalidated during them stays
    // for the next pass.
    const PegRectangle area = invalid_.unite(drawn_).intersect(screenRect_);
    invalid_ = {};
    drawn_ = {};
    if (area.isEmpty()) return;
    updateFrameBuffer(area);
    present(area);
}

// Called within a nested pass whose clip covers all that is invalid. The area moves from invalid_
// to drawn_, so a later beginDraw of the same outermost pass gets an empty clip and does not draw
// it again, while endDraw still shows it. A clip that covers only part changes nothing.
void PegScreen::markDrawn(const PegRectangle& clip) {
    if (clips_.size() < 2 || !saved_.empty() || isDrawingHeld() || invalid_.isEmpty()) return;
    if (!clip.contains(invalid_.intersect(targetRect()))) return;
    drawn_ = drawn_.unite(invalid_);
    invalid_ = {};
}

void PegScreen::present(const PegRectangle&) {}
void PegScreen::updateFrameBuffer(const PegRectangle&) {}

// One rectangle holds all that is invalid, so it grows to the bounds of its parts: 10 x 10 pixels
// at 0, 0 and another 10 x 10 at 90, 90 make 100 x 100 to redraw.
void PegScreen::invalidate(const PegRectangle& rect) { invalid_ = invalid_.unite(rect.intersect(screenRect_)); }

void PegScreen::holdDrawing(bool held) { gDrawingHeld.store(held, std::memory_order_relaxed); }

bool PegScreen::isDrawingHeld() { return gDrawingHeld.load(std::memory_order_relaxed); }

// Outside a pass the clip is empty and nothing is drawn. On the screen the thing's own clip is
// applied again, since the open pass may belong to another thing; in a bitmap it is left out, as
// the coordinates there are the bitmap's.
PegRectangle PegScreen::clipFor(const PegThing* thing) const {
    if (clips_.empty()) return {};
    PegRectangle clip = clips_.back();
    if (thing && saved_.empty()) clip = clip.intersect(thing->clipRect());
    return clip;
}

// Clip bounds are inclusive on all four sides. The pixel's address is formed only after the test,
// which keeps coordinates off the target from being turned into a size_t offset.
void PegScreen::put(int32_t x, int32_t y, PegColour c, const PegRectangle& clip) {
    if (x < clip.left || x > clip.right || y < clip.top || y > clip.bottom) return;
    drawPixel(target_.pixels + static_cast<size_t>(y) * target_.width + x, c);
}

// Takes its ends in either order and includes both: 5 to 9 is 5 pixels. An opaque colour goes to
// the kernel as one row; another one has to be mixed with each pixel below it.
void PegScreen::span(int32_t y, int32_t x1, int32_t x2, PegColour c, const PegRectangle& clip) {
    if (y < clip.top || y > clip.bottom) return;
    if (x1 > x2) std::swap(x1, x2);
    x1 = std::max<int32_t>(x1, clip.left);
    x2 = std::min<int32_t>(x2, clip.right);
    if (x1 > x2) return;
    PegColour* p = target_.pixels + static_cast<size_t>(y) * target_.width;
    if ((c >> 24) == 0) {
        blitKernels().fillRows(p + x1, 0, 1, x2 - x1 + 1, c);
        return;
    }
    for (int32_t x = x1; x <= x2; ++x) drawPixel(p + x, c);
}

// Only a plain opaque fill can go to the kernel as one block. A plain blended fill goes row by row
// through span, and a pattern tests each pixel, opaque or not.
void PegScreen::fillRect(const PegRectangle& rect, PegColour c, uint8_t fillFlags, const PegRectangle& clip) {
    const PegRectangle r = rect.intersect(clip);
    if (r.isEmpty()) return;
    if (fillFlags == kFillPlain && (c >> 24) == 0) {
        blitKernels().fillRows(target_.pixels + static_cast<size_t>(r.top) * target_.width + r.left, target_.width,
                               r.height(), r.width(), c);
        return;
    }
    for (int32_t y = r.top; y <= r.bottom; ++y) {
        if (fillFlags == kFillPlain) {
            span(y, r.left, r.right, c, clip);
            continue;
        }
        PegColour* row = target_.pixels + static_cast<size_t>(y) * target_.width;
        for (int32_t x = r.left; x <= r.right; ++x)
            if (patternHolds(fillFlags, x, y)) drawPixel(row + x, c);
    }
}

// Steps along the longer axis and corrects the other by an error term, both ends included. The
// width is laid across the shorter axis, so no pixel is drawn twice and a blended colour stays
// even; a slanted line therefore looks somewhat thinner than its width.
void PegScreen::drawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, PegColour c, int32_t width, uint32_t pattern,
                         const PegRectangle& clip) {
    if (clip.isEmpty()) return;
    width = std::max(width, 1);
    const int32_t dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
    const int32_t sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    const bool shallow = dx >= dy;
    // An even width has its extra pixel below or to the right: width 4 gives 1 before and 2 after,
    // width 3 gives 1 and 1.
    const int32_t before = (width - 1) / 2, after = width / 2;
    // Plain horizontal and vertical lines are rectangles.
    if (pattern == 0xFFFFFFFF && (dx == 0 || dy == 0)) {
        if (dy == 0)
            fillRect(PegRectangle::of(std::min(x1, x2), y1 - before, std::max(x1, x2), y1 + after), c, kFillPlain,
                     clip);
        else
            fillRect(PegRectangle::of(x1 - before, std::min(y1, y2), x1 + after, std::max(y1, y2)), c, kFillPlain,
                     clip);
        return;
    }
    // Starting at half the longer side centres the steps. From 0, 0 to 5, 2 the error starts at 2
    // and falls by 2 a pixel, with 5 added whenever it drops below 0: y is 0, 0, 1, 1, 2, 2.
    int32_t err = (shallow ? dx : dy) / 2;
    int32_t x = x1, y = y1;
    const int32_t steps = shallow ? dx : dy;
    for (int32_t i = 0; i <= steps; ++i) {
        // The pattern's highest bit belongs to the first pixel, and the pattern repeats after 32.
        // It is counted in steps from the line's start, so clipping does not shift the dashes.
        if (pattern & (0x80000000u >> (i & 31))) {
            if (width == 1)
                put(x, y, c, clip);
            else if (shallow)
                for (int32_t k = y - before; k <= y + after; ++k) put(x, k, c, clip);
            else
                span(y, x - before, x + after, c, clip);
        }
        if (shallow) {
            x += sx;
            err -= dy;
            if (err < 0) {
                y += sy;
                err += dx;
            }
        } else {
            y += sy;
            err -= dx;
            if (err < 0) {
                x += sx;
                err += dy;
            }
        }
    }
}

void PegScreen::line(PegThing* thing, int32_t x1, int32_t y1, int32_t x2, int32_t y2, const PegColourSet& colour,
                     int32_t width) {
    drawLine(x1, y1, x2, y2, colour.foreground, width, 0xFFFFFFFF, clipFor(thing));
}

void PegScreen::patternLine(PegThing* thing, int32_t x1, int32_t y1, int32_t x2, int32_t y2, const PegColourSet& colour,
                            int32_t width, uint32_t pattern) {
    drawLine(x1, y1, x2, y2, colour.foreground, width, pattern, clipFor(thing));
}

// The background covers the whole rectangle and the border is drawn over it, so a blended border
// mixes with the background. A width of 0 or less leaves the border out.
void PegScreen::rectangle(PegThing* thing, const PegRectangle& rect, const PegColourSet& colour, int32_t width) {
    const PegRectangle clip = clipFor(thing);
    if (rect.isEmpty() || clip.isEmpty()) return;
    if (colour.fillFlags & kFillPlain) fillRect(rect, colour.background, colour.fillFlags, clip);
    if (width <= 0) return;
    const PegColour c = colour.foreground;
    // The borders of opposite sides meet: a rectangle 6 high with width 3 is all border. This also
    // keeps the four strips below from overlapping.
    if (2 * width >= rect.width() || 2 * width >= rect.height()) {
        fillRect(rect, c, kFillPlain, clip);
        return;
    }
    fillRect(PegRectangle::of(rect.left, rect.top, rect.right, rect.top + width - 1), c, kFillPlain, clip);
    fillRect(PegRectangle::of(rect.left, rect.bottom - width + 1, rect.right, rect.bottom), c, kFillPlain, clip);
    // The sides leave out the rows of the top and bottom strips, so the corners of a blended
    // border are drawn once.
    fillRect(PegRectangle::of(rect.left, rect.top + width, rect.left + width - 1, rect.bottom - width), c, kFillPlain,
             clip);
    fillRect(PegRectangle::of(rect.right - width + 1, rect.top + width, rect.right, rect.bottom - width), c, kFillPlain,
             clip);
}

void PegScreen::ellipse(PegThing* thing, const PegRectangle& rect, const PegColourSet& colour, int32_t width) {
    const PegRectangle clip = clipFor(thing);
    if (rect.isEmpty() || clip.isEmpty()) return;
    // The centre is in pixel edges, with a pixel's centre at its coordinate + 0.5. For a 10 x 10
    // rectangle at 0, 0 the centre is 5 and row 0 has t = -0.9, half = 2.18, which gives pixels 3
    // to 6.
    const double cx = (rect.left + rect.right + 1) / 2.0;
    const double cy = (rect.top + rect.bottom + 1) / 2.0;
    const double a = rect.width() / 2.0, b = rect.height() / 2.0;
    // The pixels of a row whose centres lie inside the ellipse of half axes ra, rb.
    auto extent = [&](int32_t y, double ra, double rb, int32_t& x1, int32_t& x2) {
        // An answer with x1 above x2 means that the row has no pixels. It also covers an inner
        // ellipse whose half axis is used up by the border.
        x1 = 1;
        x2 = 0;
        if (ra <= 0 || rb <= 0) return;
        const double t = (y + 0.5 - cy) / rb;
        if (t * t >= 1.0) return;
        const double half = ra * std::sqrt(1.0 - t * t);
        x1 = static_cast<int32_t>(std::ceil(cx - half - 0.5));
        x2 = static_cast<int32_t>(std::floor(cx + half - 0.5));
    };
    const bool fill = colour.fillFlags & kFillPlain;
    for (int32_t y = std::max<int32_t>(rect.top, clip.top); y <= std::min<int32_t>(rect.bottom, clip.bottom); ++y) {
        int32_t o1, o2, i1, i2;
        extent(y, a, b, o1, o2);
        if (o1 > o2) continue;
        if (width > 0)
            extent(y, a - width, b - width, i1, i2);
        else
            i1 = o1, i2 = o2;
        if (fill && i1 <= i2) fillRect(PegRectangle::of(i1, y, i2, y), colour.background, colour.fillFlags, clip);
        if (width <= 0) continue;
        // The inner ellipse misses this row, so the border takes all of it. Otherwise the border
        // is drawn beside the fill, not over it, unlike in rectangle.
        if (i1 > i2) {
            span(y, o1, o2, colour.foreground, clip);
        } else {
            if (o1 < i1) span(y, o1, i1 - 1, colour.foreground, clip);
            if (i2 < o2) span(y, i2 + 1, o2, colour.foreground, clip);
        }
    }
}

// The centre pixel counts besides the radius on each side, so radius 3 is 7 pixels across.
void PegScreen::circle(PegThing* thing, int32_t x, int32_t y, int32_t radius, const PegColourSet& colour,
                       int32_t width) {
    ellipse(thing, PegRectangle::of(x - radius, y - radius, x + radius, y + radius), colour, width);
}

void PegScreen::polygon(PegThing* thing, const PegPoint* points, int32_t count, const PegColourSet& colour,
                        int32_t width) {
    const PegRectangle clip = clipFor(thing);
    if (!points || count < 2 || clip.isEmpty()) return;
    // Fills row by row between pairs of sorted edge crossings, so areas that the outline encloses
    // twice stay empty. Rows outside the clip are skipped before any crossing is worked out.
    if (colour.fillFlags & kFillPlain) {
        int32_t top = points[0].y, bottom = points[0].y;
        for (int32_t i = 1; i < count; ++i) {
            top = std::min<int32_t>(top, points[i].y);
            bottom = std::max<int32_t>(bottom, points[i].y);
        }
        top = std::max<int32_t>(top, clip.top);
        bottom = std::min<int32_t>(bottom, clip.bottom);
        std::vector<double> xs;
        // Integer coordinates are pixel centres, as for the border's lines: a row takes the
        // pixels whose centres lie between the edges' crossings, so the fill stays within the border.
        for (int32_t y = top; y <= bottom; ++y) {
            xs.clear();
            for (int32_t i = 0; i < count; ++i) {
                const PegPoint& p = points[i];
                const PegPoint& q = points[(i + 1) % count];
                // An edge holds its upper end but not its lower one. A corner between a falling
                // and a further falling edge is thus counted once, the crossings stay in pairs,
                // and a horizontal edge never reaches the division by zero. For 0,0 4,4 0,4, row 2
                // crosses at 2 and 0 and fills 0 to 2.
                if ((p.y <= y && y < q.y) || (q.y <= y && y < p.y))
                    xs.push_back(p.x + double(y - p.y) * (q.x - p.x) / double(q.y - p.y));
            }
            std::sort(xs.begin(), xs.end());
            for (size_t k = 0; k + 1 < xs.size(); k += 2) {
                const auto x1 = static_cast<int32_t>(std::ceil(xs[k]));
                const auto x2 = static_cast<int32_t>(std::floor(xs[k + 1]));
                if (x1 <= x2) fillRect(PegRectangle::of(x1, y, x2, y), colour.background, colour.fillFlags, clip);
            }
        }
    }
    if (width <= 0) return;
    for (int32_t i = 0; i < count; ++i) {
        const PegPoint& p = points[i];
        const PegPoint& q = points[(i + 1) % count];
        drawLine(p.x, p.y, q.x, q.y, colour.foreground, width, 0xFFFFFFFF, clip);
    }
}

// Picks the quickest way to draw the part of the picture inside the clip: whole rows by a kernel
// for plain 32-bit pictures and for opaque palettes, else the loop at the end, a row at a time.
// Pictures of other depths are ignored.
void PegScreen::blit(PegPoint at, const PegBitmap& bm, const PegRectangle& clip, Blit mode, int32_t dx, int32_t dy) {
    if (!bm.pixels || bm.width == 0 || bm.height == 0) return;
    if (bm.bitsPerPixel != 32 && bm.bitsPerPixel != 24 && bm.bitsPerPixel != 8) return;
    const int32_t left = at.x + dx, top = at.y + dy;
    const PegRectangle area = PegRectangle::sized(left, top, bm.width, bm.height).intersect(clip);
    if (area.isEmpty()) return;
    const bool keyed = bm.flags & kBitmapHasTransparentColour;
    const PegColour* palette = (bm.flags & kBitmapOwnPalette) && bm.palette ? bm.palette : palette_;
    // The first column of the picture that shows: one placed at -10 with a clip from 0 starts at
    // its column 10. The first row is found in the same way below.
    const int32_t x0 = area.left - left;
    const int32_t count = area.width();
    // An own palette's alpha is known once it is made; another is looked at.
    const bool own = palette == bm.palette;
    const bool opaque = bm.bitsPerPixel == 8 && palette &&
                        (own && bm.paletteAlpha != PegBitmap::PaletteAlpha::kUnknown
                             ? bm.paletteAlpha == PegBitmap::PaletteAlpha::kOpaque
                             : opaquePalette(palette));
    const int32_t first = area.top - top;
    PegColour* out = target_.pixels + static_cast<size_t>(area.top) * target_.width + area.left;
    const BlitKernels& kernels = blitKernels();
    if (mode == Blit::Plain && bm.bitsPerPixel == 32) {
        kernels.copyRows(out, target_.width, reinterpret_cast<const PegColour*>(bm.pixels) + x0, bm.width,
                         area.height(), count, keyed, bm.transparentColour,
                         bm.paletteAlpha == PegBitmap::PaletteAlpha::kOpaque, bm.rowIndex, first);
        return;
    }
    if (mode == Blit::Plain && bm.bitsPerPixel == 8 && opaque) {
        // Only pictures drawn with their own palette may come from a kept copy: setPalette changes
        // the screen's palette without telling the cache, and a copy made with it would keep the
        // old colours.
        if (kernels.copyAfter != 0 && own &&
            PegRowCache::draw(bm, out, target_.width, x0, count, area.height(), first, kernels))
            return;
        // Indexes run from 0 to 255, so a key of -1 matches none and a picture without a key is
        // drawn whole.
        kernels.indexRows(out, target_.width, bm.pixels + x0, bm.width, area.height(), count, palette,
                          keyed ? static_cast<int32_t>(bm.transparentColour) : -1, bm.rowIndex, first);
        return;
    }
    for (int32_t y = area.top; y <= area.bottom; ++y, out += target_.width) {
        const int32_t sy = y - top;
        const PegColour* row = bm.bitsPerPixel == 32 ? bm.row32(sy) : nullptr;
        if (bm.bitsPerPixel == 8 && mode == Blit::Plain) {
            // Other palettes expand a chunk at a time, the key's pixels as nothing drawn.
            const uint8_t* in = bm.row8(sy) + x0;
            const uint32_t key = bm.transparentColour;
            PegColour expanded[kExpandChunk];
            for (int32_t i = 0; i < count; i += kExpandChunk) {
                // A row of 600 pixels goes in pieces of 256, 256 and 88, so the buffer on the
                // stack has a fixed size whatever the picture's width.
                const int32_t n = std::min(kExpandChunk, count - i);
                const uint8_t* from = in + i;
                for (int32_t k = 0; k < n; ++k)
                    expanded[k] = keyed && from[k] == key ? kDrawsNothing : palette[from[k]];
                kernels.copyRows(out + i, 0, expanded, 0, 1, n, keyed, kDrawsNothing, false, nullptr, 0);
            }
            continue;
        }
        for (int32_t i = 0; i < count; ++i) {
            const int32_t sx = x0 + i;
            PegColour c;
            if (row) {
                c = row[sx];
                if (keyed && c == bm.transparentColour) continue;
            } else if (bm.bitsPerPixel == 24) {
                // Three bytes a pixel, with rows following each other without padding. The flag
                // tells whether red or blue comes first.
                const uint8_t* p = bm.pixels + (static_cast<size_t>(sy) * bm.width + sx) * 3;
                c = (bm.flags & kBitmapRgb24) ? rgb(p[0], p[1], p[2]) : rgb(p[2], p[1], p[0]);
                // These pixels carry no transparency, so the key's top byte is left out of the
                // comparison.
                if (keyed && c == (bm.transparentColour & 0xFFFFFF)) continue;
            } else {
                const uint8_t index = bm.row8(sy)[sx];
                if (keyed && index == bm.transparentColour) continue;
                c = palette[index];
            }
            if (mode == Blit::Shape) {
                // The key's pixels were skipped above, so what is left is the picture's outline
                // filled with one colour.
                c = kShadowColour;
            } else if (mode == Blit::Grey) {
                // Squeezes the brightness into 140 to 240, a pale grey. 200, 100, 50 has the mean
                // 116, then 11600 / 255 = 45, so 185. The product has to come before the division,
                // which would otherwise give 0 for all but full white. The transparency is kept.
                const uint32_t grey = (uint32_t{redOf(c)} + greenOf(c) + blueOf(c)) / 3 * 100 / 255 + 140;
                c = (c & 0xFF000000) | rgb(grey, grey, grey);
            }
            drawPixel(out + i, c);
        }
    }
}

void PegScreen::bitmap(PegThing* thing, PegPoint at, const PegBitmap* bitmap, bool) {
    if (bitmap) blit(at, *bitmap, clipFor(thing), Blit::Plain, 0, 0);
}

void PegScreen::bitmapEffect(PegThing* thing, PegPoint at, const PegBitmap* bitmap, uint8_t effect) {
    if (!bitmap) return;
    const PegRectangle clip = clipFor(thing);
    switch (effect) {
        case kEffectDropShadow:
            // The order matters: the two blended shadows overlap and are stronger where they do,
            // and the picture goes over them last.
            blit(at, *bitmap, clip, Blit::Shape, 1, 1);
            blit(at, *bitmap, clip, Blit::Shape, 2, 2);
            blit(at, *bitmap, clip, Blit::Plain, 0, 0);
            break;
        case kEffectGreyed:
            blit(at, *bitmap, clip, Blit::Grey, 0, 0);
            break;
        default:
            blit(at, *bitmap, clip, Blit::Plain, 0, 0);
            break;
    }
}

namespace {

// The set bits of count columns of a glyph from the bit column, row by row, as pixels of the
// colour: up to 32 columns a pass, each row's bits read as four bytes where the line holds them,
// else byte by byte (the bits past the columns are masked off), and drawn bit by bit.
template <bool kOpaque>
void drawGlyph(PegColour* at, size_t stride, const uint8_t* bits, size_t bytesPerLine, int32_t rows, uint32_t column,
               int32_t count, PegColour colour) {
    // Each pass takes as many columns as fit in 32 bits after the shift. Column 5 with 40 columns
    // takes 27 first (shift 5, 4 bytes), then 13 from column 32 (shift 0, 2 bytes).
    for (int32_t b = 0; b < count;) {
        const uint32_t first = column + static_cast<uint32_t>(b);
        const auto shift = static_cast<int32_t>(first % 8);
        const int32_t n = std::min(32 - shift, count - b);
        const int32_t bytes = (shift + n + 7) / 8;
        // Reading four bytes near the end of a line would run into the next one and, on the last
        // line, past the font's data.
        const bool four = first / 8 + 4 <= bytesPerLine;
        // n is 1 to 32, so the shift stays within 0 to 31 and is defined.
        const uint32_t keep = ~0u << (32 - n);
        const uint8_t* in = bits + first / 8;
        PegColour* out = at + b;
        for (int32_t row = 0; row < rows; ++row, in += bytesPerLine, out += stride) {
            uint32_t word = 0;
            if (four)
                word = uint32_t{in[0]} << 24 | uint32_t{in[1]} << 16 | uint32_t{in[2]} << 8 | in[3];
            else
                for (int32_t i = 0; i < bytes; ++i) word |= uint32_t{in[i]} << (24 - 8 * i);
            // Bit 31 is the pass's first column.
            for (uint32_t set = (word << shift) & keep; set != 0; set &= set - 1) {
                // The lowest set bit comes first, so a row is drawn from right to left: bit 31
                // gives offset 0, bit 0 offset 31. Empty pixels cost nothing.
                PegColour* p = out + (31 - std::countr_zero(set));
                if (kOpaque)
                    *p = colour;
                else
                    drawPixel(p, colour);
            }
        }
        b += n;
    }
}

// The count is in bytes, and a negative one means the whole text. The text has to end in a zero
// even when a count is given, as its length is measured first.
size_t textLength(const char* text, int32_t count) {
    const size_t length = std::strlen(text);
    return count < 0 ? length : std::min(length, static_cast<size_t>(count));
}

}  // namespace

void PegScreen::drawText(PegThing* thing, PegPoint at, const char* text, const PegColourSet& colour,
                         const PegFont* font, int32_t count) {
    if (!text || clips_.empty()) return;
    if (!font) font = kitFont16();
    const PegRectangle clip = clipFor(thing);
    if (clip.isEmpty()) return;
    const size_t length = textLength(text, count);
    const bool opaque = (colour.foreground >> 24) == 0;
    int32_t x = at.x;
    // Characters left of the clip still move x on; the first one past its right edge ends the
    // loop.
    for (size_t i = 0; i < length && x <= clip.right;) {
        size_t used = 0;
        const uint32_t code = decodeCharacter(text + i, length - i, used);
        i += used;
        PegGlyph glyph;
        // A character without a glyph takes no room, here as in textWidth, so the measured and the
        // drawn width agree.
        if (!findGlyph(font, code, glyph)) continue;
        // The glyph may come from another page than the font passed in, so the height and line
        // length below are the page's.
        const PegFont& page = *glyph.page;
        if (x + static_cast<int32_t>(glyph.width) > clip.left) {
            // The glyph's columns and rows inside the clip.
            const int32_t from = std::max<int32_t>(0, clip.left - x);
            const int32_t to = std::min<int32_t>(static_cast<int32_t>(glyph.width), clip.right - x + 1);
            const int32_t top = std::max<int32_t>(0, clip.top - at.y);
            const int32_t bottom = std::min<int32_t>(page.height, clip.bottom - at.y + 1);
            if (from < to && top < bottom) {
                PegColour* out = target_.pixels + static_cast<size_t>(at.y + top) * target_.width + (x + from);
                const uint8_t* bits = page.data + static_cast<size_t>(top) * page.bytesPerLine;
                const uint32_t column = glyph.column + static_cast<uint32_t>(from);
                if (opaque)
                    drawGlyph<true>(out, target_.width, bits, page.bytesPerLine, bottom - top, column, to - from,
                                    colour.foreground);
                else
                    drawGlyph<false>(out, target_.width, bits, page.bytesPerLine, bottom - top, column, to - from,
                                     colour.foreground);
            }
        }
        x += static_cast<int32_t>(glyph.width);
    }
}

int32_t PegScreen::textWidth(const char* text, const PegFont* font, int32_t count) {
    if (!text) return 0;
    if (!font) font = kitFont16();
    const size_t length = textLength(text, count);
    int32_t width = 0;
    for (size_t i = 0; i < length;) {
        size_t used = 0;
        const uint32_t code = decodeCharacter(text + i, length - i, used);
        i += used;
        PegGlyph glyph;
        if (findGlyph(font, code, glyph)) width += static_cast<int32_t>(glyph.width);
    }
    return width;
}

int32_t PegScreen::textHeight(const char*, const PegFont* font) {
    if (!font) font = kitFont16();
    return font->height;
}

PegBitmap* PegScreen::createBitmap(int32_t width, int32_t height, bool transparent) {
    PegBitmap* bm = newBitmap(width, height, 32);
    if (!bm) return nullptr;
    auto* pixels = reinterpret_cast<PegColour*>(bm->pixels);
    // Filled with the key, so that whatever is not drawn later stays see-through. An opaque bitmap
    // is not cleared here.
    if (transparent) std::fill(pixels, pixels + static_cast<size_t>(width) * height, kTransparentFill);
    bm->flags = transparent ? kBitmapHasTransparentColour : 0;
    bm->transparentColour = transparent ? kTransparentFill : 0;
    return bm;
}

void PegScreen::freeBitmap(PegBitmap* bitmap) { deleteBitmap(bitmap); }

// Puts the target and the open clips aside and starts with none, so a beginDraw is needed before
// anything is drawn into the bitmap. Calls nest, and each needs its endDrawToBitmap, also when the
// bitmap was refused.
void PegScreen::beginDrawToBitmap(PegThing* thing, PegBitmap* bitmap) {
    saved_.push_back({target_, std::move(clips_)});
    clips_.clear();
    // Pixels are addressed as y * width + x, which does not hold for a picture whose rows go
    // through an index. A refused bitmap leaves a target of size 0, where every clip is empty and
    // drawing does nothing.
    if (bitmap && bitmap->bitsPerPixel == 32 && bitmap->pixels && !bitmap->rowIndex) {
        target_ = {reinterpret_cast<PegColour*>(bitmap->pixels), bitmap->width, bitmap->height};
        bitmap->paletteAlpha = PegBitmap::PaletteAlpha::kUnknown;  // what is drawn may blend
    } else
        target_ = {nullptr, 0, 0};
    (void)thing;
}

void PegScreen::endDrawToBitmap(PegBitmap*) {
    if (saved_.empty()) return;
    target_ = saved_.back().target;
    clips_ = std::move(saved_.back().clips);
    saved_.pop_back();
}

// Reads the screen's own rows even while a bitmap is the target. The rectangle kept is the part on
// the screen, which may be smaller than the one asked for.
void PegScreen::capture(PegCapture& capture, const PegRectangle& rect) const {
    const PegRectangle r = rect.intersect(screenRect_);
    capture.rectangle = r;
    capture.pixels.clear();
    capture.bitmap = PegBitmap{};
    if (r.isEmpty()) return;
    // The rows appended as they are, each pixel written once; their top bytes gathered on the way.
    capture.pixels.reserve(static_cast<size_t>(r.width()) * r.height());
    // Or-ing all pixels together shows in one value whether any of them has a transparency bit
    // set.
    PegColour tops = 0;
    for (int32_t y = r.top; y <= r.bottom; ++y) {
        const PegColour* row = rows_[y] + r.left;
        for (int32_t x = 0; x < r.width(); ++x) tops |= row[x];
        capture.pixels.insert(capture.pixels.end(), row, row + r.width());
    }
    // What the screen holds is drawn: opaque, unless a pixel was laid as it came.
    const bool opaque = transparencyOf(tops) == 0;
    capture.bitmap.paletteAlpha = opaque ? PegBitmap::PaletteAlpha::kOpaque : PegBitmap::PaletteAlpha::kBlended;
    capture.bitmap.bitsPerPixel = 32;
    capture.bitmap.width = static_cast<uint16_t>(r.width());
    capture.bitmap.height = static_cast<uint16_t>(r.height());
    // Points into the capture's own vector, so the bitmap holds only until that vector is resized
    // or freed.
    capture.bitmap.pixels = reinterpret_cast<uint8_t*>(capture.pixels.data());
}

void PegScreen::setPalette(int32_t first, int32_t count, const uint8_t* rgbTriples) {
    if (!rgbTriples || first < 0 || count <= 0 || first >= 256) return;
    // Entries past 255 are dropped: 10 from 250 on set 6.
    count = std::min(count, 256 - first);
    for (int32_t i = 0; i < count; ++i)
        palette_[first + i] = rgb(rgbTriples[3 * i], rgbTriples[3 * i + 1], rgbTriples[3 * i + 2]);
    // Setting from entry 0 starts the size anew, while a later part can only extend it: 16 from 0
    // gives 16, then 8 from 16 gives 24. Nothing is invalidated, so pixels already drawn keep
    // their colours.
    paletteSize_ = first == 0 ? count : std::max(paletteSize_, first + count);
}

void PegScreen::setIntensity(int32_t percent) {
    if (percent == intensity_) return;
    intensity_ = percent;
    // The whole screen has to be redrawn. Without a manager the area stays invalid until the next
    // pass.
    invalidate(screenRect_);
    if (PegPresentationManager* manager = getPresentationManager()) manager->draw();
}

}  // namespace peg
