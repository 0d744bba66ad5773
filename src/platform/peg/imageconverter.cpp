/*
 * Buffers encoded bytes and owns decoded images until they are taken. A pull runs the callback,
 * which calls input() from within, and the buffer's growth tells whether anything came. Decoding
 * is left to derived classes.
 */
#include "peg/imageconverter.h"

#include <algorithm>

#include "peg/pegbitmappool.h"

namespace peg {

namespace {

// Encoded pictures beyond this many bytes are refused.
constexpr size_t kMaxHeld = size_t{256} << 20;

}  // namespace

ImageConverter::~ImageConverter() {
    for (const Image& image : images_)
        if (!image.handedOut) deleteBitmap(image.bitmap);
}

int32_t ImageConverter::input(const uint8_t* bytes, int32_t count) {
    if (!bytes || count <= 0) return 0;
    const auto n = static_cast<size_t>(std::min(count, kMaxInput));
    // A chunk that would pass the limit is refused whole, leaving the buffer unchanged.
    if (held_.size() + n > kMaxHeld) return 0;
    held_.insert(held_.end(), bytes, bytes + n);
    return static_cast<int32_t>(n);
}

bool ImageConverter::pullMore() {
    const size_t before = held_.size();
    // Answering true without supplying bytes counts as the end, or pullAll would loop forever.
    return report(kConvertMoreInput) && held_.size() > before;
}

bool ImageConverter::pullAll() {
    while (pullMore()) {
    }
    return true;
}

int32_t ImageConverter::fail(const std::string& text) {
    error_ = text;
    report(kConvertError);
    return 0;
}

void ImageConverter::addImage(PegBitmap* bitmap) { images_.push_back({bitmap, false}); }

PegBitmap* ImageConverter::image(int32_t i) {
    if (i < 0 || i >= imageCount()) return nullptr;
    Image& image = images_[static_cast<size_t>(i)];
    // Asking again gives the same pointer, still to be freed once.
    image.handedOut = true;
    return image.bitmap;
}

}  // namespace peg
