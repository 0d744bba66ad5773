#include "stitchthumbnail.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace stitchdata {

namespace {

void put16(std::string& out, uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

}  // namespace

std::string thumbnailOf(std::vector<std::pair<double, double>> track) {
    // A short stitch is repeated until it is about as long as it is wide, as it is sewn; a plain
    // swing of a few stitches that feeds no further than it is wide shows at least three passes, so
    // that it reads as the stitch it is and not as one line.
    const size_t once = track.size();
    double onceMinX = 0, onceMaxX = 0;
    for (const auto& point : track)
        onceMinX = std::min(onceMinX, point.first), onceMaxX = std::max(onceMaxX, point.first);
    const bool swings = once > 0 && once <= 4 && onceMaxX > onceMinX && track.back().second <= onceMaxX - onceMinX;
    for (int32_t repeat = 1; repeat < 40 && once > 0; ++repeat) {
        double minX = 0, maxX = 0;
        for (const auto& point : track) minX = std::min(minX, point.first), maxX = std::max(maxX, point.first);
        if (track.back().second >= std::max(maxX - minX, 1.0) && (!swings || repeat >= 3)) break;
        const std::pair<double, double> end = track.back();
        for (size_t i = 0; i < once; ++i) track.emplace_back(end.first + track[i].first, end.second + track[i].second);
    }
    constexpr int32_t w = kThumbnailWidth;
    constexpr int32_t h = kThumbnailHeight;
    constexpr int32_t margin = 4;
    std::vector<uint8_t> grey(static_cast<size_t>(w * h), 255);
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const auto& [x, y] : track) {
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    // A swing sewn in place, without feed, sews a button on: the picture is the button, a ring
    // round the swing with a hole at each of its ends, and the thread's passes, which lie over one
    // another in the holes, spread a little apart between them.
    const bool inPlace = maxX > minX && maxY - minY < 1e-6;
    const double swing = maxX - minX;
    const double holeRadius = swing * 0.12;
    const double ringRadius = swing * 0.72;
    if (inPlace) {
        const double middle = (minX + maxX) / 2.0;
        minX = middle - ringRadius, maxX = middle + ringRadius;
        minY -= ringRadius, maxY += ringRadius;
    }
    const double scale =
        std::min((w - 2 * margin) / std::max(maxX - minX, 1.0), (h - 2 * margin) / std::max(maxY - minY, 1.0));
    const double cx = w / 2.0 - (minX + maxX) / 2.0 * scale;
    const double cy = h / 2.0 - (minY + maxY) / 2.0 * scale;
    // Row 0 is the bottom row, as the file stores it.
    const auto plot = [&](double x, double y) {
        const long px = std::lround(cx + x * scale);
        const long py = std::lround(cy + y * scale);
        if (px >= 0 && px < w && py >= 0 && py < h) grey[static_cast<size_t>(py * w + px)] = 40;
    };
    const auto line = [&](double x0, double y0, double x1, double y1) {
        const int32_t steps = std::max(1, static_cast<int32_t>(std::ceil(std::hypot(x1 - x0, y1 - y0) * scale * 2)));
        for (int32_t k = 0; k <= steps; ++k) plot(x0 + (x1 - x0) * k / steps, y0 + (y1 - y0) * k / steps);
    };
    if (inPlace) {
        const double middle = (minX + maxX) / 2.0;
        const double across = (minY + maxY) / 2.0;
        const double half = swing / 2.0;
        const auto circle = [&](double x, double y, double radius) {
            constexpr double turn = 2 * std::numbers::pi;
            const int32_t steps = std::max(8, static_cast<int32_t>(std::ceil(turn * radius * scale * 2)));
            for (int32_t k = 0; k <= steps; ++k)
                plot(x + radius * std::cos(turn * k / steps), y + radius * std::sin(turn * k / steps));
        };
        circle(middle, across, ringRadius);
        circle(middle - half, across, holeRadius);
        circle(middle + half, across, holeRadius);
        for (const double spread : {-0.5, 0.0, 0.5})
            line(middle - half, across + spread * holeRadius, middle + half, across - spread * holeRadius);
    } else {
        for (size_t i = 1; i < track.size(); ++i)
            line(track[i - 1].first, track[i - 1].second, track[i].first, track[i].second);
    }
    constexpr uint32_t row = (w * 3 + 3) / 4 * 4;
    constexpr uint32_t pixels = row * h;
    std::string out = "bmp";
    out += "BM";
    put32(out, 14 + 40 + pixels);
    put32(out, 0);
    put32(out, 14 + 40);
    put32(out, 40);
    put32(out, w);
    put32(out, h);
    put16(out, 1);
    put16(out, 24);
    put32(out, 0);
    put32(out, pixels);
    put32(out, 2835);
    put32(out, 2835);
    put32(out, 0);
    put32(out, 0);
    for (int32_t y = 0; y < h; ++y) {
        for (int32_t x = 0; x < w; ++x) out.append(3, static_cast<char>(grey[static_cast<size_t>(y * w + x)]));
        out.append(row - w * 3, '\0');
    }
    return out;
}

}  // namespace stitchdata
