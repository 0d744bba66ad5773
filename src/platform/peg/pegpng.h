#pragma once
// Screenshots: a rectangle of a 32-bit frame buffer as a PNG file.
#include <cstdint>
#include <string>
#include <vector>

#include "peg/pegrecords.h"

namespace peg {

// The form of the colours written: RGB, or indexed (a palette, a third of the bytes to inflate
// when the file is read) when the picture has at most 256 colours, RGB otherwise.
enum class PngColours { kRgb, kIndexedWhenFew };

// What the writing spends: the smallest file (every row filter tried, the default compression), or
// little time (no filter, the fastest compression: a larger file, the same pixels).
enum class PngEffort { kSmallFile, kFast };

// Writes the rectangle (cut to the buffer) of pixels (0x00RRGGBB, stride pixels per row) as a
// PNG file, each channel x intensity / 100 capped at 255, through a temporary file that is
// renamed into place. Answers false, leaving no file behind, when it cannot.
bool writePng(const std::string& path, const PegColour* pixels, int32_t width, int32_t height, int32_t stride,
              const PegRectangle& rect, int32_t intensity = 100, PngColours colours = PngColours::kRgb,
              PngEffort effort = PngEffort::kSmallFile);
// The bytes of the file writePng writes, into out (replacing what it held); false and out empty
// when it cannot.
bool encodePng(std::vector<uint8_t>& out, const PegColour* pixels, int32_t width, int32_t height, int32_t stride,
               const PegRectangle& rect, int32_t intensity = 100, PngColours colours = PngColours::kRgb,
               PngEffort effort = PngEffort::kSmallFile);
// Writes a PNG's bytes as writePng writes its file; false, leaving no file behind, when it cannot
// or there are no bytes.
bool writePngBytes(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace peg
