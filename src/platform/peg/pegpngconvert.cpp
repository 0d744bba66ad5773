#include "peg/pegpngconvert.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "peg/pegbitmappool.h"

namespace peg {

namespace {

// The held bytes as libpng's input.
struct Input {
    const uint8_t* bytes;
    size_t size;
    size_t at;
};

void readInput(png_structp png, png_bytep out, png_size_t length) {
    auto* input = static_cast<Input*>(png_get_io_ptr(png));
    if (length > input->size - input->at) png_error(png, "read past the end");
    std::memcpy(out, input->bytes + input->at, length);
    input->at += length;
}

[[noreturn]] void quietError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void quietWarning(png_structp, png_const_charp) {}

// What a read of the fast form leaves behind, freed however it ends.
struct IndexedRead {
    png_structp png = nullptr;
    png_infop info = nullptr;
    PegBitmap* bitmap = nullptr;
    std::unique_ptr<uint8_t[]> indexes;  // of every pixel, in the compact form
    ~IndexedRead() {
        if (png != nullptr) png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
        if (bitmap != nullptr) deleteBitmap(bitmap);
    }
};

// Reads an 8-bit indexed picture without gamma, colour profile or interlacing, the form the
// kit writes its pictures in, by expanding its rows through the palette: what the general
// read gives for such a picture, in a third of its time. Compact, it reads any indexed picture
// without gamma or colour profile (of 1 to 8 bits, interlaced or not) as newBitmapFromIndexes
// makes it of its indexes. Null for any other picture and on any failure (the general read
// then says what is wrong).
PegBitmap* readIndexed(const std::vector<uint8_t>& bytes, bool compact) {
    IndexedRead r;
    r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, quietError, quietWarning);
    if (r.png == nullptr) return nullptr;
    r.info = png_create_info_struct(r.png);
    if (r.info == nullptr) return nullptr;
    Input input{bytes.data(), bytes.size(), 0};
    if (setjmp(png_jmpbuf(r.png))) return nullptr;
    png_set_read_fn(r.png, &input, readInput);
    png_read_info(r.png, r.info);
    const png_uint_32 width = png_get_image_width(r.png, r.info);
    const png_uint_32 height = png_get_image_height(r.png, r.info);
    const bool plain =
        png_get_bit_depth(r.png, r.info) == 8 && png_get_interlace_type(r.png, r.info) == PNG_INTERLACE_NONE;
    if (png_get_color_type(r.png, r.info) != PNG_COLOR_TYPE_PALETTE || (!plain && !compact) ||
        png_get_valid(r.png, r.info, PNG_INFO_gAMA | PNG_INFO_sRGB | PNG_INFO_iCCP | PNG_INFO_cHRM) != 0 ||
        width == 0 || height == 0 || width > static_cast<png_uint_32>(kMaxImageSide) ||
        height > static_cast<png_uint_32>(kMaxImageSide))
        return nullptr;
    // Each index's pixel, 0xAARRGGBB with the transparency 255 - alpha; an index past the
    // palette is opaque black, as libpng expands it.
    PegColour table[256] = {};
    png_colorp palette = nullptr;
    int entries = 0;
    png_get_PLTE(r.png, r.info, &palette, &entries);
    for (int i = 0; i < entries && i < 256; ++i) table[i] = rgb(palette[i].red, palette[i].green, palette[i].blue);
    png_bytep alpha = nullptr;
    int alphas = 0;
    if (png_get_tRNS(r.png, r.info, &alpha, &alphas, nullptr) != 0 && alpha != nullptr)
        for (int i = 0; i < alphas && i < 256; ++i) table[i] |= static_cast<PegColour>(255 - alpha[i]) << 24;
    if (compact) {
        // One byte per index; each pass of an interlaced picture fills in its pixels of every row.
        png_set_packing(r.png);
        const int passes = png_set_interlace_handling(r.png);
        png_read_update_info(r.png, r.info);
        r.indexes.reset(new uint8_t[static_cast<size_t>(width) * height]);
        for (int pass = 0; pass < passes; ++pass)
            for (png_uint_32 y = 0; y < height; ++y) png_read_row(r.png, r.indexes.get() + size_t{y} * width, nullptr);
        png_read_end(r.png, nullptr);
        return newBitmapFromIndexes(static_cast<int32_t>(width), static_cast<int32_t>(height), r.indexes.get(), table);
    }
    r.bitmap = newDecodedBitmap(static_cast<int32_t>(width), static_cast<int32_t>(height));
    if (r.bitmap == nullptr) return nullptr;
    // Each row's indices go into the end of its own row of pixels, which they are expanded over.
    for (png_uint_32 y = 0; y < height; ++y) {
        PegColour* row = reinterpret_cast<PegColour*>(r.bitmap->pixels) + static_cast<size_t>(y) * width;
        auto* indices = reinterpret_cast<png_bytep>(row) + 3 * static_cast<size_t>(width);
        png_read_row(r.png, indices, nullptr);
        for (png_uint_32 x = 0; x < width; ++x) row[x] = table[indices[x]];
    }
    png_read_end(r.png, nullptr);
    PegBitmap* bitmap = r.bitmap;
    r.bitmap = nullptr;
    return bitmap;
}

}  // namespace

int32_t PegPngConvert::read(int32_t imageLimit) {
    if (imageLimit < 1) return 1;
    pullAll();
    std::vector<uint8_t>& bytes = held();
    if (PegBitmap* bitmap = readIndexed(bytes, compactForm())) {
        addImage(bitmap);
        report(kConvertFrameDone);
        report(kConvertEnd);
        return 1;
    }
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
    PegBitmap* bitmap = newDecodedBitmap(static_cast<int32_t>(image.width), static_cast<int32_t>(image.height));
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
