#pragma once
// libpng's writer into memory, for the tests that encode pictures of their own.
#include <png.h>

#include <cstdint>
#include <vector>

namespace peg_tests {

// The bytes of the PNG that write(png, info) sets the header of and writes the rows of.
template <class Write>
std::vector<uint8_t> pngInMemory(Write write) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            auto* bytes = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
            bytes->insert(bytes->end(), data, data + n);
        },
        nullptr);
    write(png, info);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

}  // namespace peg_tests
