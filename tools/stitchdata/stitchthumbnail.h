#pragma once
// The tile picture of a stitch: its needle track drawn as a catalogue entry's thumbnail.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace stitchdata {

// The pattern thumbnail of a catalogue entry. Every list shows it on a 70 x 80 tile, centred
// across and 23 rows below the tile's top (under its caption) or centred both ways; inside the
// tile's one-pixel frame that leaves 68 x 56, and the picture keeps one pixel of air within it.
constexpr int32_t kThumbnailWidth = 66;
constexpr int32_t kThumbnailHeight = 54;
constexpr uint16_t kThumbnail = 44;  // TQX_THUMBNAIL

// The track (mm: X across the needle, Y along the feed) drawn dark on white (the pictures'
// transparent colour), fitted with a margin and centred, the feed upwards; "bmp" and a Windows
// BMP of 24 bits, rows bottom-up.
std::string thumbnailOf(std::vector<std::pair<double, double>> track);

}  // namespace stitchdata
