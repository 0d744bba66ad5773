#include "fabrics.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace uigfx {

using peg::PegColour;
using peg::PegRectangle;

namespace {

// The fabrics of the sewing advice, each as a swatch of its structure filling the box: woven
// (threads over and under, finer to coarser), twill (the diagonal of jeans), knit (rows of
// loops, finer to coarser), fur (long waves), towelling (rows of loops), pile (short dense
// tufts), leather (a hide with its seam) and lace (rings of holes).
const char* const kFabrics[] = {"woven-light", "woven-medium", "woven-heavy", "twill", "knit-light", "knit-medium",
                                "knit-heavy",  "fur",          "towelling",   "pile",  "leather",    "lace"};

}  // namespace

bool isFabric(const std::string& kind) {
    return std::find(std::begin(kFabrics), std::end(kFabrics), kind) != std::end(kFabrics);
}

void drawFabric(Canvas& c, const std::string& kind, const PegRectangle& box, PegColour ink, PegColour accent) {
    const int32_t w = box.width(), h = box.height(), x0 = box.left, y0 = box.top;
    const int32_t grade = kind.find("light") != std::string::npos    ? 1
                          : kind.find("medium") != std::string::npos ? 2
                                                                     : 3;
    // The structure at the swatch's scale: its sizes as on a swatch 54 pixels high, smaller in a
    // smaller box (a crumb), so that the same threads, loops and holes show there.
    const int32_t scale = std::min<int32_t>(256, h * 256 / 54);
    auto u = [scale](int32_t v) { return std::max<int32_t>(1, v * scale / 256); };
    if (kind.compare(0, 5, "woven") == 0) {
        const int32_t cell = u(4 + grade * 3), t = u(grade);
        for (int32_t x = x0 + cell / 2; x < box.right; x += cell) c.line(x, y0, x, box.bottom, accent, t);
        for (int32_t y = y0 + cell / 2, row = 0; y < box.bottom; y += cell, ++row)
            for (int32_t x = x0 + (row % 2) * cell; x < box.right; x += 2 * cell)
                c.line(x, y, std::min<int32_t>(box.right, x + cell), y, ink, t + 1);
    } else if (kind == "twill") {
        for (int32_t d = -h, k = 0; d < w; d += u(7), ++k)
            c.line(x0 + d, box.bottom, x0 + d + h, y0, k % 3 ? ink : accent, u(3));
    } else if (kind.compare(0, 4, "knit") == 0) {
        const int32_t step = u(6 + grade * 3), t = u(grade);
        for (int32_t y = y0; y + step <= box.bottom + 1; y += step)
            for (int32_t x = x0; x + step <= box.right + 1; x += step) {
                c.line(x, y, x + step / 2, y + step - 1, ink, t);
                c.line(x + step / 2, y + step - 1, x + step - 1, y, ink, t);
            }
    } else if (kind == "fur") {
        for (int32_t x = x0 + u(2); x < box.right - u(6); x += u(8)) {
            int32_t px = x, py = y0;
            for (int32_t i = 1; i <= 8; ++i) {
                const int32_t ny = y0 + (h - 1) * i / 8,
                              nx = x + static_cast<int32_t>(std::lround(std::sin(kPi * i / 4.0) * u(3)));
                c.line(px, py, nx, ny, i % 2 ? ink : accent, u(2));
                px = nx, py = ny;
            }
        }
    } else if (kind == "towelling") {
        const int32_t r = u(4);
        for (int32_t y = y0 + r, row = 0; y + r <= box.bottom; y += 2 * r + u(2), ++row)
            for (int32_t x = x0 + r + (row % 2) * r; x + r <= box.right; x += 2 * r + u(2))
                c.ring(PegRectangle::of(x - r, y - r, x + r, y + r), row % 2 ? accent : ink, u(2));
    } else if (kind == "pile") {
        for (int32_t y = y0, row = 0; y + u(5) <= box.bottom; y += u(6), ++row)
            for (int32_t x = x0 + (row % 2) * u(2); x < box.right; x += u(4)) c.line(x, y, x, y + u(4), ink, u(2));
    } else if (kind == "leather") {
        c.fill(box, 0x7A4A2A);  // a brown hide
        const PegRectangle seam = PegRectangle::of(x0 + u(5), y0 + u(5), box.right - u(5), box.bottom - u(5));
        for (int32_t x = seam.left; x + u(4) <= seam.right; x += u(8)) {
            c.line(x, seam.top, x + u(4), seam.top, kWhite - 0x010101, u(2));
            c.line(x, seam.bottom, x + u(4), seam.bottom, kWhite - 0x010101, u(2));
        }
    } else if (kind == "lace") {
        const int32_t cell = u(18);
        for (int32_t y = y0 + cell / 2; y + cell / 2 <= box.bottom + 1; y += cell)
            for (int32_t x = x0 + cell / 2; x + cell / 2 <= box.right + 1; x += cell) {
                c.ring(PegRectangle::of(x - u(7), y - u(7), x + u(7), y + u(7)), ink, 1);
                c.ring(PegRectangle::of(x - u(3), y - u(3), x + u(3), y + u(3)), accent, 1);
            }
    }
}

}  // namespace uigfx
