/*
 * Decodes a picture on first use through the base class, cuts it into strips and from then on
 * draws and measures it by those strips. A non-empty strips_ is the mark of a cut picture: draw
 * and coversOpaque call pegBitmap, which decodes and cuts when needed, and then look at strips_ to
 * choose between the strips and the base class. freeBitmap drops both forms, so the next use
 * decodes anew.
 */
#include "uif/cuifstripedbitmapprovider.h"

#include <algorithm>
#include <vector>

#include "peg/pegbitmappool.h"
#include "peg/pegthing.h"
#include "uif/uifscreen.h"

namespace UIF {

CUIFStripedBitmapProvider::~CUIFStripedBitmapProvider() { freeStrips(); }

void CUIFStripedBitmapProvider::freeStrips() {
    for (peg::PegBitmap* strip : strips_) peg::deleteBitmap(strip);
    strips_.clear();
}

void CUIFStripedBitmapProvider::freeBitmap() {
    // The strips must go too: with strips_ still filled, pegBitmap would keep answering with
    // shape_.
    freeStrips();
    CUIFStreamedBitmapProvider::freeBitmap();
}

peg::PegBitmap* CUIFStripedBitmapProvider::pegBitmap() {
    if (!strips_.empty()) return &shape_;
    if (!CUIFStreamedBitmapProvider::pegBitmap() || gif_) return CUIFStreamedBitmapProvider::pegBitmap();
    cut();
    return strips_.empty() ? bitmap_ : &shape_;
}

void CUIFStripedBitmapProvider::cut() {
    const peg::PegBitmap* whole = bitmap_;
    if (!whole || whole->bitsPerPixel != 8 || !whole->palette || !(whole->flags & peg::kBitmapOwnPalette) ||
        whole->width <= kStripWidth)
        return;
    const bool keyed = whole->flags & peg::kBitmapHasTransparentColour;
    const size_t height = whole->height;
    std::vector<uint8_t> indexes(static_cast<size_t>(kStripWidth) * height);
    for (int32_t left = 0; left < whole->width; left += kStripWidth) {
        const int32_t width = std::min<int32_t>(kStripWidth, whole->width - left);
        // Rows are packed at this strip's own width: a picture 300 wide gives strips of 128, 128
        // and 44, and in the last one row y starts at y * 44.
        for (size_t y = 0; y < height; ++y)
            std::copy_n(whole->row8(static_cast<int32_t>(y)) + left, width, indexes.data() + y * width);
        peg::PegBitmap* strip = peg::newBitmapFromIndexes(width, whole->height, indexes.data(), whole->palette);
        if (!strip) {
            // A part of the strips would count as a cut picture, so they are dropped; bitmap_ is
            // still whole and stays in use.
            freeStrips();
            return;
        }
        peg::compactBitmap(strip);
        if (keyed) peg::setTransparentColour(strip, whole->palette[whole->transparentColour]);
        strips_.push_back(strip);
    }
    shape_ = *whole;
    // The copied pointers refer to the whole picture, which is freed below, so shape_ must not
    // keep them.
    shape_.pixels = nullptr;
    shape_.palette = nullptr;
    shape_.rowIndex = nullptr;
    deleteBitmap();
}

void CUIFStripedBitmapProvider::draw(peg::PegThing* thing, const CUIFAlignment& alignment, int32_t style,
                                     const peg::PegRectangle& area, peg::PegRectangle* remaining) {
    const peg::PegBitmap* bitmap = pegBitmap();
    if (strips_.empty()) {
        CUIFStreamedBitmapProvider::draw(thing, alignment, style, area, remaining);
        return;
    }
    const peg::PegRectangle placed = alignment.place(area, bitmap->width, bitmap->height, remaining);
    int64_t left = placed.left;
    for (const peg::PegBitmap* strip : strips_) {
        const peg::PegRectangle at = peg::PegRectangle::sized(left, placed.top, strip->width, strip->height);
        left += strip->width;
        // left has moved on already, so a strip outside the clip still keeps its place in the row.
        if (thing && !at.overlaps(thing->clipRect())) continue;
        screenDrawBitmapEffect(thing, peg::PegPoint::of(at.left, at.top), strip, peg::kEffectNone);
    }
}

bool CUIFStripedBitmapProvider::coversOpaque(const CUIFAlignment& alignment, int32_t style,
                                             const peg::PegRectangle& area, const peg::PegRectangle& rect) {
    const peg::PegBitmap* bitmap = pegBitmap();
    if (strips_.empty()) return CUIFStreamedBitmapProvider::coversOpaque(alignment, style, area, rect);
    return std::all_of(strips_.begin(), strips_.end(), [](const peg::PegBitmap* s) { return s->drawsOpaque(); }) &&
           alignment.place(area, bitmap->width, bitmap->height, nullptr).contains(rect);
}

}  // namespace UIF
