/*
 * Turns an area of a kit screen into RGB pixels as they look at the screen's intensity. The area
 * is first cut to the screen, then converted row by row; for a PNG the buffer comes from the
 * writer and goes back to it with the job.
 */
#include "uuiwin32/cpegwinscreen.h"

#include <algorithm>

#include "uuiwin32/cscreenpngwriter.h"

namespace UUIWin32 {

namespace {
uint32_t scaled(uint32_t pixel, int32_t intensity) {
    if (intensity == 100) return pixel & 0xFFFFFF;
    // Each channel is scaled apart with integer division: at intensity 50, 255 becomes 127. At
    // 200, 128 gives 256 and is capped at 255, so it cannot spill into the next channel. A
    // negative intensity counts as 0.
    auto channel = [&](int shift) {
        const uint32_t value = ((pixel >> shift) & 0xFF) * static_cast<uint32_t>(std::max(intensity, 0)) / 100;
        return std::min<uint32_t>(value, 255) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}
}  // namespace

std::vector<uint32_t> shownPixels(const peg::PegScreen& screen, const peg::PegRectangle& area) {
    std::vector<uint32_t> pixels;
    shownPixels(screen, area, pixels);
    return pixels;
}

void shownPixels(const peg::PegScreen& screen, const peg::PegRectangle& area, std::vector<uint32_t>& pixels,
                 bool anyTopByte) {
    const peg::PegRectangle shown = area.intersect(screen.screenRect());
    if (shown.isEmpty()) {
        pixels.clear();
        return;
    }
    const auto width = static_cast<size_t>(shown.width());
    const size_t count = width * static_cast<size_t>(shown.height());
    if (pixels.size() != count) pixels.resize(count);
    // Null unless the screen is 8-bit, whose pixels are palette indexes and need a lookup before
    // scaling.
    const auto* eight = dynamic_cast<const peg::L8Screen*>(&screen);
    const int32_t intensity = screen.intensity();
    uint32_t* out = pixels.data();
    for (int32_t y = shown.top; y <= shown.bottom; ++y, out += width) {
        // Screen rows lie a stride apart, output rows only the cut width: with stride 320, top 2
        // and left 5, reading starts at 645 and writing at 0.
        const size_t row = static_cast<size_t>(y) * screen.stride() + shown.left;
        if (eight != nullptr) {
            for (size_t x = 0; x < width; ++x)
                out[x] = scaled(screen.palette()[eight->linearBuffer()[row + x]], intensity);
        } else {
            const uint32_t* in = screen.frameBuffer() + row;
            if (intensity == 100 && anyTopByte) {
                std::copy_n(in, width, out);
            } else if (intensity == 100) {
                for (size_t x = 0; x < width; ++x) out[x] = in[x] & 0xFFFFFFu;
            } else {
                for (size_t x = 0; x < width; ++x) out[x] = scaled(in[x], intensity);
            }
        }
    }
}

bool writeScreenPng(const peg::PegScreen& screen, const peg::PegRectangle& area, const std::string& path,
                    std::function<void()> written) {
    // Cut here too, since the writer needs the width and height that match the pixel count.
    const peg::PegRectangle shown = area.intersect(screen.screenRect());
    if (shown.isEmpty()) return false;
    CScreenPngWriter& writer = CScreenPngWriter::instance();
    std::vector<uint32_t> pixels = writer.takeBuffer();
    // The writer drops the top byte.
    shownPixels(screen, shown, pixels, true);
    writer.write(path, std::move(pixels), shown.width(), shown.height(), std::move(written));
    return true;
}

}  // namespace UUIWin32
