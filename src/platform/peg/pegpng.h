#pragma once
// Screenshots: a rectangle of a 32-bit frame buffer as a PNG file.
#include <cstdint>
#include <string>

#include "peg/pegrecords.h"

namespace peg {

// Writes the rectangle (cut to the buffer) of pixels (0x00RRGGBB, stride pixels per row) as an
// RGB PNG file, each channel x intensity / 100 capped at 255, through a temporary file that is
// renamed into place. Answers false, leaving no file behind, when it cannot.
bool writePng(const std::string& path, const PegColour* pixels, int32_t width, int32_t height, int32_t stride,
              const PegRectangle& rect, int32_t intensity = 100);

}  // namespace peg
