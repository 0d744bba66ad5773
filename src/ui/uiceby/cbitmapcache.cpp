#include "uiceby/cbitmapcache.h"

#include <algorithm>

#include "peg/pegbitmappool.h"
#include "peg/pegkit.h"
#include "peg/pegscreen.h"

namespace UICEby {

CBitmapCache gEbyBitmapCache;

namespace {

int32_t widthOf(const peg::PegRectangle& area) { return int32_t{area.right} - area.left + 1; }
int32_t heightOf(const peg::PegRectangle& area) { return int32_t{area.bottom} - area.top + 1; }

}  // namespace

CBitmapCache::~CBitmapCache() { peg::deleteBitmap(cached_); }

peg::PegBitmap* CBitmapCache::acquire(const peg::PegRectangle& area) {
    const int32_t width = widthOf(area);
    const int32_t height = heightOf(area);
    if (cached_ != nullptr && free_ && cached_->width == width && cached_->height == height) {
        free_ = false;
        auto* pixels = reinterpret_cast<uint32_t*>(cached_->pixels);
        std::fill(pixels, pixels + static_cast<size_t>(width) * height, kTransparent);
        return cached_;
    }
    peg::PegScreen* screen = peg::getPegScreen();
    if (screen == nullptr || width <= 0 || height <= 0) return nullptr;
    peg::PegBitmap* bitmap = screen->createBitmap(width, height, true);
    if (bitmap == nullptr || !free_) return bitmap;
    peg::deleteBitmap(cached_);
    cached_ = bitmap;
    free_ = false;
    return bitmap;
}

void CBitmapCache::release(peg::PegBitmap* bitmap) {
    if (bitmap == nullptr) return;
    if (bitmap == cached_) {
        free_ = true;
        return;
    }
    peg::deleteBitmap(bitmap);
}

}  // namespace UICEby
