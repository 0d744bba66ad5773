#pragma once
// Tagged image streams: three letters ("png", "gif", "bmp", "peg") and the encoded image. The
// program's raw "peg" encoding (read and written), the in-memory BMP writer and its fixed
// 256-colour palette.
#include <cstddef>
#include <cstdint>

#include "peg/pegrecords.h"

namespace UIF {

// A new block (delete[]) holding the "peg" stream of the bitmap; length receives its size.
uint8_t* bitmapToPegStream(const peg::PegBitmap* bitmap, size_t& length);
// A new block (delete[]) holding the tagged BMP stream; none (length 0) for an unknown depth.
uint8_t* bitmapToBmpStream(const peg::PegBitmap* bitmap, size_t& length);

void initFixedPalette();
// Entry (r << 5) | (g << 2) | b as red, green, blue.
const uint8_t* fixedPaletteEntry(uint8_t index);

// Decodes the bytes after a "peg" tag into a 32-bit bitmap; none when the header is incomplete,
// the size is 0 or a side is beyond the kit's limit (refused before any pixel memory is taken).
peg::PegBitmap* readPegStream(const uint8_t* bytes, size_t length);

}  // namespace UIF
