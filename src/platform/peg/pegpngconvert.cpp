#include "peg/pegpngconvert.h"

#include <png.h>

#include <cstring>
#include <string>

#include "peg/pegbitmappool.h"

namespace peg {

int32_t PegPngConvert::read(int32_t imageLimit) {
    if (imageLimit < 1) return 1;
    pullAll();
    std::vector<uint8_t>& bytes = held();
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return fail(std::string("PNG: ") + image.message);
    if (image.width == 0 || image.height == 0 || image.width > static_cast<uint32_t>(kMaxImageSide) ||
        image.height > static_cast<uint32_t>(kMaxImageSide)) {
        png_image_free(&image);
        return fail("PNG: picture too large");
    }
    // Blue, green, red, alpha in memory: 0xAARRGGBB in a little-endian word.
    image.format = PNG_FORMAT_BGRA;
    PegBitmap* bitmap = newBitmap(static_cast<int32_t>(image.width), static_cast<int32_t>(image.height), 32);
    if (!bitmap) {
        png_image_free(&image);
        return fail("PNG: out of memory");
    }
    if (!png_image_finish_read(&image, nullptr, bitmap->pixels, 0, nullptr)) {
        deleteBitmap(bitmap);
        return fail(std::string("PNG: ") + image.message);
    }
    PegColour* p = reinterpret_cast<PegColour*>(bitmap->pixels);
    const size_t count = static_cast<size_t>(bitmap->width) * bitmap->height;
    for (size_t i = 0; i < count; ++i) p[i] = (p[i] & 0xFFFFFF) | ((255 - (p[i] >> 24)) << 24);
    addImage(bitmap);
    report(kConvertFrameDone);
    report(kConvertEnd);
    return 1;
}

}  // namespace peg
