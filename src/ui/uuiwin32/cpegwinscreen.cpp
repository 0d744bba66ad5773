#include "uuiwin32/cpegwinscreen.h"

#include <algorithm>

#include "peg/pegpng.h"

namespace UUIWin32 {

namespace {
uint32_t scaled(uint32_t pixel, int32_t intensity) {
    if (intensity == 100) return pixel & 0xFFFFFF;
    auto channel = [&](int shift) {
        const uint32_t value = ((pixel >> shift) & 0xFF) * static_cast<uint32_t>(std::max(intensity, 0)) / 100;
        return std::min<uint32_t>(value, 255) << shift;
    };
    return channel(16) | channel(8) | channel(0);
}
}  // namespace

std::vector<uint32_t> shownPixels(const peg::PegScreen& screen, const peg::PegRectangle& area) {
    const peg::PegRectangle shown = area.intersect(screen.screenRect());
    std::vector<uint32_t> pixels;
    if (shown.isEmpty()) return pixels;
    pixels.reserve(static_cast<size_t>(shown.width()) * shown.height());
    const auto* eight = dynamic_cast<const peg::L8Screen*>(&screen);
    for (int32_t y = shown.top; y <= shown.bottom; ++y) {
        for (int32_t x = shown.left; x <= shown.right; ++x) {
            const size_t at = static_cast<size_t>(y) * screen.stride() + x;
            const uint32_t pixel =
                eight != nullptr ? screen.palette()[eight->linearBuffer()[at]] : screen.frameBuffer()[at];
            pixels.push_back(scaled(pixel, screen.intensity()));
        }
    }
    return pixels;
}

bool writeScreenPng(const peg::PegScreen& screen, const peg::PegRectangle& area, const std::string& path) {
    const peg::PegRectangle shown = area.intersect(screen.screenRect());
    if (shown.isEmpty()) return false;
    const std::vector<uint32_t> pixels = shownPixels(screen, shown);
    return peg::writePng(path, pixels.data(), shown.width(), shown.height(), shown.width(),
                         peg::PegRectangle::sized(0, 0, shown.width(), shown.height()));
}

}  // namespace UUIWin32
