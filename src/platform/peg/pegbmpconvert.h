#pragma once
// The BMP converter: uncompressed files of 1, 4, 8, 16 (5-5-5), 24 and 32 bits per pixel,
// bottom-up or top-down, into one opaque 32-bit image. Every offset and size the file declares
// is checked against the bytes it has.
#include "peg/imageconverter.h"

namespace peg {

class PegBmpConvert : public ImageConverter {
public:
    int32_t read(int32_t imageLimit) override;
};

}  // namespace peg
