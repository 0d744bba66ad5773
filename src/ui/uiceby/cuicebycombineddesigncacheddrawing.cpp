/*
 * Keeps one rendered view as a bitmap from gEbyBitmapCache, together with the mapping it was made
 * for. prepare must come first; matches then tells whether the bitmap fits a request, and draw
 * copies it to the screen.
 */
#include "uiceby/cuicebycombineddesign.h"

#include "peg/pegthing.h"
#include "uiceby/cbitmapcache.h"
#include "uif/uifscreen.h"

namespace UICEby {

CUICEbyCombinedDesign::CCachedDrawing::~CCachedDrawing() { gEbyBitmapCache.release(bitmap_); }

peg::PegBitmap* CUICEbyCombinedDesign::CCachedDrawing::prepare(const peg::PegRectangle& area, CViewMapping& mapping) {
    gEbyBitmapCache.release(bitmap_);
    bitmap_ = gEbyBitmapCache.acquire(area);
    // The mapping is stored before the shift below, because matches compares it with unshifted
    // mappings.
    mapping_.assign(mapping);
    mapping.setScreenCentreX(mapping.getScreenCentreX() - area.left);
    mapping.setScreenCentreY(mapping.getScreenCentreY() - area.top);
    return bitmap_;
}

void CUICEbyCombinedDesign::CCachedDrawing::draw(peg::PegThing* thing, const peg::PegRectangle* area) const {
    if (area == nullptr || bitmap_ == nullptr) return;
    UIF::screenDrawBitmap(thing, peg::PegPoint{area->left, area->top}.packed(), bitmap_, false);
}

bool CUICEbyCombinedDesign::CCachedDrawing::matches(const peg::PegRectangle* area, const CViewMapping& mapping) const {
    if (bitmap_ == nullptr || area == nullptr) return false;
    // Edges are inclusive: left 10 and right 109 make a width of 100.
    const int32_t width = int32_t{area->right} - area->left + 1;
    const int32_t height = int32_t{area->bottom} - area->top + 1;
    return bitmap_->width == width && bitmap_->height == height && mapping_.isEqual(mapping);
}

}  // namespace UICEby
