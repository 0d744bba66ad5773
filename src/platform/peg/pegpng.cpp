/*
 * Encodes a rectangle of 32-bit pixels as PNG bytes in memory and can store those bytes as a file.
 * encodePng clips the rectangle and chooses what the rows are made of: the buffer's own pixels,
 * scaled RGB copies, or palette indices derived from those copies. encodeRows then feeds the rows
 * to libpng, whose output is appended to the caller's vector. writePng chains encodePng and
 * writePngBytes, so no file is touched unless the encoding succeeded.
 */
#include "peg/pegpng.h"

#include <bit>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <vector>

namespace peg {

namespace {

// The rows of the rectangle as RGB bytes, each channel x intensity / 100 capped at 255.
std::vector<png_byte> rgbRows(const PegColour* pixels, int32_t stride, const PegRectangle& r, int32_t intensity) {
    // The product is unsigned, so intensity must not be negative; encodePng raises it to 0
    // beforehand. At intensity 150 a channel of 200 gives 300 and is capped at 255, while one of
    // 100 gives 150.
    auto scale = [intensity](uint32_t v) {
        return static_cast<png_byte>(std::min<uint32_t>(v * intensity / 100, 255));
    };
    // The rectangle's right and bottom edges belong to it, which is why both loops below run with
    // <=.
    std::vector<png_byte> rgb(static_cast<size_t>(r.width()) * r.height() * 3);
    png_byte* out = rgb.data();
    for (int32_t y = r.top; y <= r.bottom; ++y) {
        const PegColour* in = pixels + static_cast<size_t>(y) * stride;
        for (int32_t x = r.left; x <= r.right; ++x) {
            *out++ = scale(redOf(in[x]));
            *out++ = scale(greenOf(in[x]));
            *out++ = scale(blueOf(in[x]));
        }
    }
    return rgb;
}

// The colours of rgb in the order of their first pixel and each pixel's index, when there
// are at most 256 of them.
bool paletteOf(const std::vector<png_byte>& rgb, std::vector<png_color>& palette, std::vector<png_byte>& indices) {
    std::unordered_map<uint32_t, png_byte> seen;
    indices.resize(rgb.size() / 3);
    for (size_t i = 0; i < indices.size(); ++i) {
        const png_byte* p = &rgb[i * 3];
        // Packs the three channels into one number, so bytes 0x12, 0x34, 0x56 give 0x123456 and
        // different colours cannot share a key.
        const uint32_t key = (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
        auto [it, added] = seen.try_emplace(key, static_cast<png_byte>(palette.size()));
        if (added) {
            // Reached with the 257th colour, whose index 256 would have wrapped to 0 in a byte;
            // returning here means it is never stored. The palette and indices stay partly filled,
            // and the caller then writes the RGB rows.
            if (palette.size() == 256) return false;
            palette.push_back(png_color{p[0], p[1], p[2]});
        }
        indices[i] = it->second;
    }
    return true;
}

// What a file's rows are: RGB bytes, palette indices with their palette, or the buffer's own
// pixels (at full intensity), whose bytes libpng takes as blue, green, red and a byte it drops.
struct Rows {
    std::vector<png_byte> rgb;
    std::vector<png_color> palette;
    std::vector<png_byte> indices;
    bool indexed = false;
    const PegColour* pixels = nullptr;  // the rectangle's first pixel
    int32_t stride = 0;
};

bool encodeRows(std::vector<uint8_t>& out, const PegRectangle& r, const Rows& rows, PngEffort effort) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // libpng reports errors by jumping back here, where both structures are freed. The jump runs
    // no destructors, so objects that need one must not be created below this point in the
    // function.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            // The pointer is the output vector registered with png_set_write_fn; each block is
            // appended, so bytes already delivered remain there after a later error.
            auto* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
            bytes->insert(bytes->end(), data, data + n);
        },
        nullptr);
    // The small-file effort sets nothing and leaves libpng's own filter and compression defaults
    // in force.
    if (effort == PngEffort::kFast) {
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_set_compression_level(png, 1);
    }
    png_set_IHDR(png, info, static_cast<png_uint_32>(r.width()), static_cast<png_uint_32>(r.height()), 8,
                 rows.indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (rows.indexed) png_set_PLTE(png, info, rows.palette.data(), static_cast<int>(rows.palette.size()));
    png_write_info(png, info);
    // The header declares three channels, but these rows have four bytes per pixel. The
    // transformations come after png_write_info and before the first row, and make libpng drop the
    // extra byte.
    if (rows.pixels) {
        static_assert(sizeof(PegColour) == 4);
        // In little-endian memory 0x00123456 lies as 56 34 12 00, so blue and red are swapped and
        // the last byte dropped. In big-endian order it lies as 00 12 34 56, and only the first
        // byte has to go.
        if constexpr (std::endian::native == std::endian::little) {
            png_set_bgr(png);
            png_set_filler(png, 0, PNG_FILLER_AFTER);
        } else {
            png_set_filler(png, 0, PNG_FILLER_BEFORE);
        }
    }
    for (int32_t y = 0; y < r.height(); ++y) {
        // The copied RGB and index rows are packed at the rectangle's width, whereas the buffer's
        // own rows lie stride pixels apart.
        const size_t at = static_cast<size_t>(y) * static_cast<size_t>(r.width());
        if (rows.pixels)
            png_write_row(png, reinterpret_cast<png_const_bytep>(rows.pixels + static_cast<size_t>(y) * rows.stride));
        else
            png_write_row(png, rows.indexed ? &rows.indices[at] : &rows.rgb[at * 3]);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool encodePng(std::vector<uint8_t>& out, const PegColour* pixels, int32_t width, int32_t height, int32_t stride,
               const PegRectangle& rect, int32_t intensity, PngColours colours, PngEffort effort) {
    out.clear();
    // The later pointer arithmetic does no bounds checks and relies on this cut: columns -10 to 49
    // of a buffer 40 wide become 0 to 39.
    const PegRectangle r = rect.intersect(PegRectangle::sized(0, 0, width, height));
    if (!pixels || r.isEmpty()) return false;
    intensity = std::max(intensity, 0);
    Rows rows;
    if (intensity == 100 && colours == PngColours::kRgb) {
        // The same bytes as the channels copied one by one, without the copy.
        rows.pixels = pixels + static_cast<size_t>(r.top) * stride + r.left;
        // These rows point into the caller's buffer, which must stay unchanged until encodeRows
        // returns.
        rows.stride = stride;
    } else {
        rows.rgb = rgbRows(pixels, stride, r, intensity);
        // The palette search runs only when indexing was asked for. If it finds too many colours,
        // indexed stays false and the RGB rows already made are used.
        rows.indexed = colours == PngColours::kIndexedWhenFew && paletteOf(rows.rgb, rows.palette, rows.indices);
    }
    if (encodeRows(out, r, rows, effort)) return true;
    // A failure partway can leave the beginning of a PNG in the vector.
    out.clear();
    return false;
}

bool writePngBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) return false;
    // The temporary file lies beside the target, so the rename stays within one directory, and
    // whatever the path held is left alone until the new bytes are complete.
    const std::string temporary = path + ".tmp";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Closing flushes buffered bytes and can fail even after a full fwrite, so its result counts
    // too. It is a statement of its own so that the file is also closed after a short write.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

bool writePng(const std::string& path, const PegColour* pixels, int32_t width, int32_t height, int32_t stride,
              const PegRectangle& rect, int32_t intensity, PngColours colours, PngEffort effort) {
    std::vector<uint8_t> bytes;
    return encodePng(bytes, pixels, width, height, stride, rect, intensity, colours, effort) &&
           writePngBytes(path, bytes);
}

}  // namespace peg
