#pragma once
// The peer of the line drawing benchmarks: Bresenham's line, one pixel at a
// time, into a frame of 32-bit pixels; what lies outside the frame is skipped.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace bench {

struct Segment {
    int32_t x0, y0, x1, y1;
};

inline void bresenham(std::vector<uint32_t>& frame, int32_t width, int32_t height, const Segment& s, uint32_t colour) {
    int32_t x = s.x0;
    int32_t y = s.y0;
    const int32_t dx = std::abs(s.x1 - s.x0);
    const int32_t dy = -std::abs(s.y1 - s.y0);
    const int32_t stepX = s.x0 < s.x1 ? 1 : -1;
    const int32_t stepY = s.y0 < s.y1 ? 1 : -1;
    int32_t error = dx + dy;
    for (;;) {
        if (x >= 0 && y >= 0 && x < width && y < height) frame[static_cast<size_t>(y) * width + x] = colour;
        if (x == s.x1 && y == s.y1) break;
        const int32_t twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += stepX;
        }
        if (twice <= dx) {
            error += dx;
            y += stepY;
        }
    }
}

}  // namespace bench
