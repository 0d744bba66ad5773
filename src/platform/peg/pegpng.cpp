#include "peg/pegpng.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace peg {

namespace {

bool writeFile(FILE* file, const PegColour* pixels, int32_t stride, const PegRectangle& r, int32_t intensity) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<png_byte> row(static_cast<size_t>(r.width()) * 3);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(r.width()), static_cast<png_uint_32>(r.height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    auto scale = [intensity](uint32_t v) {
        return static_cast<png_byte>(std::min<uint32_t>(v * intensity / 100, 255));
    };
    for (int32_t y = r.top; y <= r.bottom; ++y) {
        const PegColour* in = pixels + static_cast<size_t>(y) * stride;
        png_byte* out = row.data();
        for (int32_t x = r.left; x <= r.right; ++x) {
            *out++ = scale(redOf(in[x]));
            *out++ = scale(greenOf(in[x]));
            *out++ = scale(blueOf(in[x]));
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool writePng(const std::string& path, const PegColour* pixels, int32_t width, int32_t height, int32_t stride,
              const PegRectangle& rect, int32_t intensity) {
    const PegRectangle r = rect.intersect(PegRectangle::sized(0, 0, width, height));
    if (!pixels || r.isEmpty()) return false;
    intensity = std::max(intensity, 0);
    const std::string temporary = path + ".tmp";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) return false;
    const bool written = writeFile(file, pixels, stride, r, intensity);
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace peg
