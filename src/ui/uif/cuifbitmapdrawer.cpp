/*
 * Draws into 32-bit pixels through a table of row pointers, which either constructor points at a
 * bitmap's rows or at scan lines of the screen. The table and the row buffers of smooth lie in
 * static storage, so a second drawer of the same kind redirects the rows of the first. A screen
 * drawer whose area is partly clipped also copies the rows near the clip when it is built, and its
 * destructor writes back what lies outside the clip. Its lifetime therefore has to enclose all the
 * drawing.
 */
#include "uif/cuifbitmapdrawer.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "fatal/assertionfailed.h"
#include "peg/pegscreen.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace UIF {

namespace {

constexpr const char* kDrawerSource = "cuifbitmapdrawer";

struct Storage {
    uint32_t rowA[CUIFBitmapDrawer::kMaxSize];
    uint32_t rowB[CUIFBitmapDrawer::kMaxSize];
    uint32_t* rows[CUIFBitmapDrawer::kMaxSize];
    // The screen form's rows far from the pass's clip: what is drawn on them is not shown.
    uint32_t aside[CUIFBitmapDrawer::kMaxSize];
    // The screen form's rows near the clip as they were, kept between draws so that a clipped
    // draw allocates nothing.
    std::vector<uint32_t> before;
};

Storage bitmapStorage;
Storage screenStorage;

// Compared with the whole 32-bit pixel, so a white pixel with a non-zero top byte does not count
// as white.
constexpr uint32_t kWhite = 0xFFFFFF;

// The first pixel of the colour in [from, end), or end: eight pixels a step where the processor
// compares four at once, as a row holds few pixels of a shape.
const uint32_t* findPixel(const uint32_t* from, const uint32_t* end, uint32_t colour) {
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi32(static_cast<int32_t>(colour));
    // The loop only finds the block of eight that holds a match; std::find below then finds the
    // pixel in it, and also covers the last pixels that fill no block. With 20 pixels and no
    // match, two blocks are skipped and four pixels are searched singly.
    for (; end - from >= 8; from += 8) {
        const __m128i low = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from)), wanted);
        const __m128i high = _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 4)), wanted);
        if (_mm_movemask_epi8(_mm_or_si128(low, high)) != 0) break;
    }
#endif
    return std::find(from, end, colour);
}

}  // namespace

CUIFBitmapDrawer::CUIFBitmapDrawer(peg::PegBitmap* bitmap)
    : rowA_(bitmapStorage.rowA), rowB_(bitmapStorage.rowB), rows_(bitmapStorage.rows) {
    // The sizes are checked before they are narrowed to 16 bits and before the row table, which
    // has kMaxSize entries, is filled.
    TQX_CHECK_AS(bitmap != nullptr && bitmap->height <= kMaxSize && bitmap->width <= kMaxSize, kDrawerSource);
    height_ = static_cast<int16_t>(bitmap->height);
    width_ = static_cast<int16_t>(bitmap->width);
    // An empty drawer has both sizes at zero, so that no loop touches the row table, which may
    // still hold an earlier drawer's pointers.
    if (width_ == 0 || height_ == 0 || !bitmap->pixels) {
        width_ = height_ = 0;
        return;
    }
    auto* pixels = reinterpret_cast<uint32_t*>(bitmap->pixels);
    // Rows follow each other without padding: row r starts r * width pixels after the first.
    for (int32_t r = 0; r < height_; ++r) rows_[r] = pixels + static_cast<size_t>(r) * width_;
}

CUIFBitmapDrawer::CUIFBitmapDrawer(peg::PegScreen* screen, const peg::PegRectangle& rect, const peg::PegThing* thing)
    : rowA_(screenStorage.rowA), rowB_(screenStorage.rowB), rows_(screenStorage.rows) {
    TQX_CHECK_AS(screen != nullptr, kDrawerSource);
    // Column 0 and row 0 of the drawer are the corner of the limited area, not of rect. With rect
    // starting at -10 on a screen that starts at 0, column 0 is the eleventh column of rect.
    const peg::PegRectangle limited = rect.intersect(screen->screenRect());
    TQX_CHECK_AS(limited.width() <= kMaxSize && limited.height() <= kMaxSize, kDrawerSource);
    const peg::PegRectangle kept = limited.intersect(screen->clipFor(thing));
    if (kept.isEmpty()) return;
    width_ = static_cast<int16_t>(limited.width());
    height_ = static_cast<int16_t>(limited.height());
    for (int32_t r = 0; r < height_; ++r) rows_[r] = screen->scanLines()[limited.top + r] + limited.left;
    kept_ = peg::PegRectangle::of(kept.left - limited.left, kept.top - limited.top, kept.right - limited.left,
                                  kept.bottom - limited.top);
    // When the whole area may change, before_ stays null and the destructor has nothing to put
    // back.
    if (kept == limited) return;
    // Only the rows near the clip can change what it shows: the others are drawn aside, and only
    // the near ones are put back.
    const int32_t first = std::max(0, kept_.top - kNearRows);
    // With 100 rows and the clip on rows 40 to 49, rows 36 to 53 stay real, 18 in all, and the
    // others share the spare row.
    const int32_t last = std::min(height_ - 1, kept_.bottom + kNearRows);
    for (int32_t r = 0; r < height_; ++r)
        if (r < first || r > last) rows_[r] = screenStorage.aside;
    firstNear_ = static_cast<int16_t>(first);
    nearRows_ = static_cast<int16_t>(last - first + 1);
    std::vector<uint32_t>& before = screenStorage.before;
    const size_t saved = static_cast<size_t>(width_) * nearRows_;
    // The buffer only grows. before_ points into it, so it holds good only until another screen
    // drawer saves its rows.
    if (before.size() < saved) before.resize(saved);
    for (int32_t r = 0; r < nearRows_; ++r)
        std::memcpy(before.data() + static_cast<size_t>(r) * width_, rows_[first + r], width_ * sizeof(uint32_t));
    before_ = before.data();
}

CUIFBitmapDrawer::~CUIFBitmapDrawer() {
    if (!before_) return;
    // Near rows above or below the clip are restored whole, rows within it only left and right of
    // the clip. With a width of 50 and the clip on columns 10 to 19, columns 0 to 9 and 20 to 49
    // are copied back.
    for (int32_t r = firstNear_; r < firstNear_ + nearRows_; ++r) {
        const uint32_t* was = before_ + static_cast<size_t>(r - firstNear_) * width_;
        if (r < kept_.top || r > kept_.bottom) {
            std::memcpy(rows_[r], was, width_ * sizeof(uint32_t));
            continue;
        }
        std::copy(was, was + kept_.left, rows_[r]);
        std::copy(was + kept_.right + 1, was + width_, rows_[r] + kept_.right + 1);
    }
}

// Each inner pixel becomes half itself and an eighth of each of its four direct neighbours, per
// colour channel. A channel of 80 among zeros turns into 4 * 80 / 8 = 40, and each neighbour
// receives 10 from it. The border pixels keep their values, and the top byte of a filtered pixel
// becomes zero.
void CUIFBitmapDrawer::smooth() {
    if (width_ < 3) return;
    uint32_t* above = rowA_;
    uint32_t* centre = rowB_;
    const size_t bytes = static_cast<size_t>(width_) * sizeof(uint32_t);
    std::memcpy(above, rows_[0], bytes);
    for (int32_t r = 1; r <= height_ - 2; ++r) {
        // The row is copied before it is overwritten, so the filter reads unfiltered values: above
        // and centre are copies, and the row below has not been reached yet.
        std::memcpy(centre, rows_[r], bytes);
        const uint32_t* below = rows_[r + 1];
        uint32_t* out = rows_[r];
        for (int32_t c = 1; c <= width_ - 2; ++c) {
            uint32_t result = 0;
            for (int32_t shift = 0; shift <= 16; shift += 8) {
                auto channel = [shift](uint32_t p) { return (p >> shift) & 0xFF; };
                const uint32_t sum = channel(centre[c - 1]) + 4 * channel(centre[c]) + channel(centre[c + 1]) +
                                     channel(above[c]) + channel(below[c]);
                result |= (sum / 8) << shift;
            }
            out[c] = result;
        }
        // The unfiltered copy of this row serves as the row above for the next one.
        std::swap(above, centre);
    }
}

// Steps one pixel at a time along the longer axis and keeps the other coordinate in 16.16 fixed
// point. From (0,0) to (4,2) the step is 32768, and y runs 0, 1, 1, 2, 2. Both end points are
// drawn.
void CUIFBitmapDrawer::drawLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour) {
    const int32_t dx = x1 - x0;
    const int32_t dy = y1 - y0;
    const bool xMajor = std::abs(dx) >= std::abs(dy);
    const int32_t majorStart = xMajor ? x0 : y0;
    const int32_t majorDelta = xMajor ? dx : dy;
    const int32_t minorStart = xMajor ? y0 : x0;
    const int32_t minorDelta = xMajor ? dy : dx;
    // The longer delta is zero only when both ends are the same point, which gives a single pixel.
    // The product is taken in 64 bits because a delta of 32768 would already overflow 32.
    const int32_t step =
        majorDelta == 0 ? 0 : static_cast<int32_t>(static_cast<int64_t>(minorDelta) * 65536 / majorDelta);
    // The added half makes the later shift round to the nearest pixel instead of down.
    int32_t minor = (minorStart << 16) + 32768;
    // With both ends inside, every pixel between them is inside too, so the test per pixel is
    // needed only when an end lies outside.
    const bool clip =
        x0 < 0 || y0 < 0 || x1 < 0 || y1 < 0 || x0 >= width_ || x1 >= width_ || y0 >= height_ || y1 >= height_;
    const int32_t direction = majorDelta >= 0 ? 1 : -1;
    for (int32_t major = majorStart;; major += direction) {
        const int32_t x = xMajor ? major : minor >> 16;
        const int32_t y = xMajor ? minor >> 16 : major;
        if (!clip || (x >= 0 && y >= 0 && x < width_ && y < height_)) rows_[y][x] = colour;
        if (major == majorStart + majorDelta) break;
        minor += direction * step;
    }
}

void CUIFBitmapDrawer::replaceColor(uint32_t from, uint32_t to) {
    for (int32_t r = 0; r < height_; ++r)
        for (int32_t c = 0; c < width_; ++c)
            if (rows_[r][c] == from) rows_[r][c] = to;
}

template <class IsShape, class MayColour>
void CUIFBitmapDrawer::outlineForward(IsShape isShape, MayColour mayColour, uint32_t colour) {
    auto paint = [&](uint32_t& p) {
        if (!isShape(p) && mayColour(p)) p = colour;
    };
    // The scan runs down and to the right but paints up and to the left, on pixels it has already
    // passed. A painted pixel is therefore not taken for a shape in the same pass, even if the
    // outline colour counts as one. Starting at 1 keeps r - 1 and c - 1 inside; shape pixels in
    // row 0 and column 0 get no outline of their own.
    for (int32_t r = 1; r < height_; ++r)
        for (int32_t c = 1; c < width_; ++c) {
            if (!isShape(rows_[r][c])) continue;
            paint(rows_[r - 1][c]);
            paint(rows_[r][c - 1]);
        }
}

template <class IsShape, class MayColour>
void CUIFBitmapDrawer::outlineBackward(IsShape isShape, MayColour mayColour, uint32_t colour) {
    auto paint = [&](uint32_t& p) {
        if (!isShape(p) && mayColour(p)) p = colour;
    };
    // The mirror of outlineForward: it runs up and to the left and paints right and below, again
    // on passed pixels. The last row and column are not examined as shapes.
    for (int32_t r = height_ - 2; r >= 0; --r)
        for (int32_t c = width_ - 2; c >= 0; --c) {
            if (!isShape(rows_[r][c])) continue;
            paint(rows_[r][c + 1]);
            paint(rows_[r + 1][c]);
        }
}

// Pixels of the spare colour are left alone, so an outline does not eat into a neighbouring area
// of that colour.
void CUIFBitmapDrawer::outlineTopLeft(uint32_t shape, uint32_t spare, uint32_t colour) {
    outlineForward([shape](uint32_t p) { return p == shape; }, [spare](uint32_t p) { return p != spare; }, colour);
}

void CUIFBitmapDrawer::outlineTopLeftOnWhite(uint32_t colour) {
    outlineForward([](uint32_t p) { return p != kWhite; }, [](uint32_t p) { return p == kWhite; }, colour);
}

void CUIFBitmapDrawer::outlineTopLeftOfTwo(uint32_t shape1, uint32_t shape2, uint32_t spare1, uint32_t spare2,
                                           uint32_t colour) {
    outlineForward([=](uint32_t p) { return p == shape1 || p == shape2; },
                   [=](uint32_t p) { return p != spare1 && p != spare2; }, colour);
}

void CUIFBitmapDrawer::outlineBottomRight(uint32_t shape, uint32_t spare, uint32_t colour) {
    outlineBackward([shape](uint32_t p) { return p == shape; }, [spare](uint32_t p) { return p != spare; }, colour);
}

void CUIFBitmapDrawer::outlineBottomRightOnWhite(uint32_t colour) {
    outlineBackward([](uint32_t p) { return p != kWhite; }, [](uint32_t p) { return p == kWhite; }, colour);
}

void CUIFBitmapDrawer::outlineBottomRightOfTwo(uint32_t shape1, uint32_t shape2, uint32_t spare1, uint32_t spare2,
                                               uint32_t colour) {
    outlineBackward([=](uint32_t p) { return p == shape1 || p == shape2; },
                    [=](uint32_t p) { return p != spare1 && p != spare2; }, colour);
}

void CUIFBitmapDrawer::outlineAround(uint32_t shape1, uint32_t shape2, uint32_t spare1, uint32_t spare2,
                                     uint32_t upperLeft, uint32_t lowerRight) {
    auto isShape = [=](uint32_t p) { return p == shape1 || p == shape2; };
    auto paint = [&](uint32_t& p, uint32_t colour) {
        if (!isShape(p) && p != spare1 && p != spare2) p = colour;
    };
    // Pixels above and to the right are painted before the scan reaches them, so both outline
    // colours must differ from the two shape colours, or the outline would spread as if it were
    // shape. In a gap one pixel wide the later paint wins: between shapes in columns 3 and 5,
    // column 4 ends up with upperLeft.
    for (int32_t r = height_ - 2; r >= 1; --r)
        for (int32_t c = 1; c <= width_ - 2; ++c) {
            if (!isShape(rows_[r][c])) continue;
            paint(rows_[r][c + 1], lowerRight);
            paint(rows_[r + 1][c], lowerRight);
            paint(rows_[r - 1][c], upperLeft);
            paint(rows_[r][c - 1], upperLeft);
        }
}

void CUIFBitmapDrawer::blend(uint32_t& pixel, uint32_t colour) {
    // The top byte weighs the old pixel and 255 minus it the new colour; zero means opaque and
    // replaces the pixel outright. Both table indexes stay below 65536. The two products must not
    // add up to more than 255, or the sum would carry into the next channel.
    const uint32_t t = colour >> 24;
    if (t == 0) {
        pixel = colour;
        return;
    }
    const uint8_t* table = peg::PegScreen::multiplicationTable();
    uint32_t result = 0;
    for (int32_t shift = 0; shift <= 16; shift += 8) {
        const uint32_t old = (pixel >> shift) & 0xFF;
        const uint32_t add = (colour >> shift) & 0xFF;
        result |= (uint32_t{table[old * 256 + t]} + table[add * 256 + (255 - t)]) << shift;
    }
    pixel = result;
}

void CUIFBitmapDrawer::bevel(uint32_t shape, uint32_t light, uint32_t shadow) {
    // Most neighbours hold the same few colours: the last blend of each colour is kept.
    struct Blended {
        uint32_t colour;
        uint32_t from = 0;
        uint32_t to = 0;
        // Tells an unused cache from one that holds black, as 0 is a real pixel value.
        bool known = false;
        void apply(uint32_t& pixel) {
            if (!known || pixel != from) {
                from = pixel;
                to = pixel;
                blend(to, colour);
                known = true;
            }
            pixel = to;
        }
    };
    Blended lit{light};
    Blended shaded{shadow};
    // Columns 1 to width - 3 are examined, so a width of 4 is the first with one to look at. At a
    // width of 2 the search would start beyond its end.
    if (width_ < 4) return;
    // A clipped screen drawer's rows beyond the near ones are the spare row, which shows nothing.
    int32_t first = 1;
    int32_t last = height_ - 3;
    if (before_ != nullptr) {
        first = std::max(first, static_cast<int32_t>(firstNear_));
        last = std::min(last, firstNear_ + nearRows_ - 1);
    }
    for (int32_t r = first; r <= last; ++r) {
        const uint32_t* row = rows_[r];
        const uint32_t* end = row + width_ - 2;
        // The search resumes in the live row, so it sees pixels that the steps before have just
        // changed.
        for (const uint32_t* q = findPixel(row + 1, end, shape); q != end; q = findPixel(q + 1, end, shape)) {
            const auto c = static_cast<int32_t>(q - row);
            // A neighbour of several shape pixels is blended once for each. Above a run in columns
            // 5 to 7 the light reaches columns 4 and 7 once but 5 and 6 twice, which shows when
            // the colour is translucent.
            for (uint32_t* p : {&rows_[r - 1][c - 1], &rows_[r - 1][c], &rows_[r][c - 1]})
                if (*p != shape) lit.apply(*p);
            for (uint32_t* p : {&rows_[r][c + 1], &rows_[r + 1][c], &rows_[r + 1][c + 1]})
                if (*p != shape) shaded.apply(*p);
        }
    }
}

}  // namespace UIF
