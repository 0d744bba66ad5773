#pragma once
// The PNG converter: one 32-bit image (or, in the compact form, an 8-bit indexed picture as
// newBitmapFromIndexes makes it); PNG alpha a becomes the transparency 255 - a.
#include "peg/imageconverter.h"

namespace peg {

class PegPngConvert : public ImageConverter {
public:
    int32_t read(int32_t imageLimit) override;
};

}  // namespace peg
