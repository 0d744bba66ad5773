/*
 * Draws the named symbols of manifest rows into a box on a canvas. drawRowSymbol looks the name up
 * in a table and calls its function with a RowPen, which has worked out the square, stroke, middle
 * and colours once for all of them. The functions paint in layers, later shapes covering earlier
 * ones, so the order of their calls matters. Names known as sim faces go to drawSimFace instead of
 * the table.
 */
#include "rowsymbols.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "placing.h"
#include "simfaces.h"

namespace uigfx {

using peg::PegColour;
using peg::PegPoint;
using peg::PegRectangle;

namespace {

// What a symbol draws with: the box and the square of its shorter side (s its side, x and y its
// corner, m half the side, t the stroke), the box's middle cx, cy, the ink, the second colour and
// the animation's frame.
struct RowPen {
    Canvas& c;
    PegRectangle box;
    PegColour ink, second;
    int32_t frame;
    int32_t s, x, y, m, t, cx, cy;

    // A box of 40 by 20 at the origin gives s 20, x 10, y 0, m 10 and t 2. The middle cx is then
    // 19 but x + m is 20: with an even side the two differ by a pixel, so a symbol should keep to
    // one of them. Without an accent the second colour is the ink mixed with white.
    RowPen(Canvas& canvas, const PegRectangle& b, PegColour i, PegColour accent, int32_t f)
        : c(canvas), box(b), ink(i), second(accent == kNoColour ? mix(i, kWhite, 128) : accent), frame(f) {
        const PegRectangle sq = square(box);
        s = sq.width(), x = sq.left, y = sq.top, m = s / 2, t = std::max(2, s / 8);
        cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
    }
};

void minus(const RowPen& p) {
    const int32_t s = p.s, x = p.x, y = p.y, m = p.m, t = p.t;
    // Counting from m - t / 2 to t - 1 further gives exactly t rows, for an odd stroke too. At s
    // 64 the bar covers columns 12 to 51 and rows 28 to 35.
    p.c.fill(PegRectangle::of(x + s / 5, y + m - t / 2, x + s - 1 - s / 5, y + m - t / 2 + t - 1), p.ink);
}
void plus(const RowPen& p) {
    const int32_t s = p.s, x = p.x, y = p.y, m = p.m, t = p.t;
    minus(p);
    p.c.fill(PegRectangle::of(x + m - t / 2, y + s / 5, x + m - t / 2 + t - 1, y + s - 1 - s / 5), p.ink);
}

void play(const RowPen& p) {
    const int32_t s = p.s, x = p.x, y = p.y;
    // The corners lie at 3/8, 3/8 and 3/4 of the side, whose mean is 1/2, so the triangle's weight
    // sits in the middle of the square.
    p.c.polygon({at(x + s * 3 / 8, y + s / 4), at(x + s * 3 / 4, y + p.m), at(x + s * 3 / 8, y + s * 3 / 4)}, p.ink);
}

void pause(const RowPen& p) {
    const int32_t s = p.s, x = p.x, y = p.y;
    p.c.fill(PegRectangle::of(x + s * 5 / 16, y + s / 4, x + s * 7 / 16, y + s * 3 / 4), p.ink);
    p.c.fill(PegRectangle::of(x + s * 9 / 16, y + s / 4, x + s * 11 / 16, y + s * 3 / 4), p.ink);
}

// An arrow head and its shaft, drawn pointing right and turned.
enum class Turn { kLeft, kRight, kUp, kDown };
void arrow(const RowPen& p, Turn way) {
    const int32_t s = p.s, x = p.x, y = p.y, m = p.m, t = p.t;
    // Maps a point of the arrow pointing right: along runs from tail to tip, across over its
    // width. Left and up count along from the far edge, so one set of corners serves the four
    // ways.
    auto turn = [&](int32_t along, int32_t across) {
        if (way == Turn::kRight) return at(x + along, y + across);
        if (way == Turn::kLeft) return at(x + s - 1 - along, y + across);
        if (way == Turn::kDown) return at(x + across, y + along);
        return at(x + across, y + s - 1 - along);
    };
    p.c.polygon({turn(s / 2, s / 5), turn(s * 4 / 5, m), turn(s / 2, s * 4 / 5)}, p.ink);
    // The shaft runs one pixel past the base of the head, so that no gap opens between them.
    p.c.polygon(
        {turn(s / 5, m - t / 2), turn(s / 2 + 1, m - t / 2), turn(s / 2 + 1, m + t / 2), turn(s / 5, m + t / 2)},
        p.ink);
}

void close(const RowPen& p) {
    const int32_t s = p.s, x = p.x, y = p.y;
    p.c.line(x + s / 4, y + s / 4, x + s * 3 / 4, y + s * 3 / 4, p.ink, p.t);
    p.c.line(x + s * 3 / 4, y + s / 4, x + s / 4, y + s * 3 / 4, p.ink, p.t);
}

void alert(const RowPen& p) {
    const int32_t s = p.s, x = p.x, y = p.y, m = p.m, t = p.t;
    // The inner triangle in the second colour leaves a border of the ink, and the bar and dot of
    // the mark go on top of it.
    p.c.polygon({at(x + m, y + 1), at(x + s - 2, y + s - 2), at(x + 1, y + s - 2)}, p.ink);
    p.c.polygon({at(x + m, y + 1 + t * 2), at(x + s - 2 - t * 2, y + s - 2 - t), at(x + 1 + t * 2, y + s - 2 - t)},
                p.second);
    p.c.fill(PegRectangle::of(x + m - t / 2, y + s * 3 / 8, x + m - t / 2 + t - 1, y + s * 5 / 8), p.ink);
    p.c.fill(PegRectangle::of(x + m - t / 2, y + s * 11 / 16, x + m - t / 2 + t - 1, y + s * 11 / 16 + t - 1), p.ink);
}

void ripple(const RowPen& p) {
    const int32_t s = p.s, cx = p.cx, cy = p.cy;
    // At s 48 the radii are 23, 15 and 7, in ink, second colour and ink. The step s / 6 is 0 only
    // below a side of 6, where the first radius is already too small for the loop to start.
    for (int32_t r = s / 2 - 1, k = 0; r > 2; r -= s / 6, ++k)
        p.c.ring(PegRectangle::of(cx - r, cy - r, cx + r, cy + r), k % 2 ? p.second : p.ink, std::max(1, s / 16));
}

void hourglass(const RowPen& p) {
    const int32_t s = p.s, x = p.x, y = p.y, m = p.m, t = p.t;
    p.c.fill(PegRectangle::sized(x + s / 8, y + 1, s - s / 4, t), p.ink);
    p.c.fill(PegRectangle::sized(x + s / 8, y + s - 1 - t, s - s / 4, t), p.ink);
    p.c.polygon({at(x + s / 4, y + t + 1), at(x + s * 3 / 4, y + t + 1), at(x + m, y + m)}, p.ink);
    p.c.polygon({at(x + m, y + m), at(x + s * 3 / 4, y + s - 2 - t), at(x + s / 4, y + s - 2 - t)}, p.ink);
    // The sand lies on the lower half, so it must follow that half's triangle.
    p.c.polygon({at(x + m, y + m + s / 8), at(x + s * 5 / 8, y + s - 2 - t), at(x + s * 3 / 8, y + s - 2 - t)},
                p.second);
}

void led(const RowPen& p) {
    // The highlight fills the upper left of the disc, from half the radius out to the middle.
    const int32_t cx = p.cx, cy = p.cy, r = std::min(p.box.width(), p.box.height()) / 2 - 2;
    p.c.disc(PegRectangle::of(cx - r, cy - r, cx + r, cy + r), p.ink);
    p.c.disc(PegRectangle::of(cx - r / 2, cy - r / 2, cx, cy), mix(p.ink, kWhite, 160));
}

void switchTrack(const RowPen& p) {
    const PegRectangle track = PegRectangle::of(p.box.left + 4, p.box.top + 6, p.box.right - 4, p.box.bottom - 6);
    p.c.fill(track, p.ink);
    // The knob is a square two pixels inside the track's top and bottom, set at its right end
    // whatever the frame.
    const int32_t k = track.height() - 4;
    p.c.fill(PegRectangle::sized(track.right - 2 - k, track.top + 2, k, k), p.second);
}

void save(const RowPen& p) {
    const int32_t s = p.s, x = p.x, y = p.y;
    p.c.fill(PegRectangle::of(x + 3, y + 3, x + s - 4, y + s - 4), p.ink);
    p.c.fill(PegRectangle::of(x + s / 4, y + 3, x + s * 3 / 4, y + s * 3 / 8), p.second);
    // One step below kWhite in each channel, so this field does not match a picture's default
    // ground, which is keyed as transparent.
    p.c.fill(PegRectangle::of(x + s / 5, y + s / 2, x + s * 4 / 5, y + s - 4 - p.t), kWhite - 0x010101);
}

void power(const RowPen& p) {
    const int32_t s = p.s, x = p.x, y = p.y, m = p.m, t = p.t;
    p.c.ring(PegRectangle::of(x + s / 5, y + s / 4, x + s * 4 / 5, y + s * 17 / 20), p.ink, t);
    // The wider bar in the second colour cuts the gap in the ring; the ink stroke then stands in
    // that gap. At s 64 the gap covers columns 24 to 40 and the stroke 28 to 35.
    p.c.fill(PegRectangle::of(x + m - t, y + 1, x + m + t, y + m), p.second);
    p.c.fill(PegRectangle::of(x + m - t / 2, y + 2, x + m - t / 2 + t - 1, y + m), p.ink);
}

void pedal(const RowPen& p) {
    // Uses the whole box, not the square, so the shape stretches with the picture; foot, needle
    // and marker do the same.
    const PegRectangle& box = p.box;
    const int32_t w = box.width(), h = box.height();
    p.c.polygon({at(box.left + w / 8, box.bottom - 2), at(box.left + w / 4, box.top + h / 5),
                 at(box.right - w / 4, box.top + h / 5), at(box.right - w / 8, box.bottom - 2)},
                p.ink);
    // Four ribs divide the height of the sloped plate into fifths: with h 100 they lie 36, 52, 68
    // and 84 rows below the top. They are as wide as the plate's narrow top edge, so they stay
    // within its slanting sides.
    for (int32_t k = 1; k < 5; ++k) {
        const int32_t ry = box.top + h / 5 + k * (h * 4 / 5) / 5;
        p.c.line(box.left + w / 4, ry, box.right - w / 4, ry, p.second, std::max(2, h / 30));
    }
}

void foot(const RowPen& p) {
    const PegRectangle& box = p.box;
    const int32_t w = box.width(), h = box.height();
    p.c.fill(PegRectangle::of(p.cx - w / 8, box.top, p.cx + w / 8, box.bottom - h / 6), p.ink);
    p.c.polygon({at(box.left + 2, box.bottom - h / 6), at(box.right - 2, box.bottom - h / 6),
                 at(box.right - w / 6, box.bottom - 1), at(box.left + 2, box.bottom - 1)},
                p.second);
}

void needle(const RowPen& p) {
    const PegRectangle& box = p.box;
    const int32_t w = box.width(), h = box.height();
    p.c.fill(PegRectangle::of(p.cx - w / 4, box.top, p.cx + w / 4, box.top + h * 2 / 3), p.ink);
    // The point is three pixels wide at any size, while the shank above it scales with the box.
    p.c.fill(PegRectangle::of(p.cx - 1, box.top + h * 2 / 3, p.cx + 1, box.bottom - 2), p.second);
}

void marker(const RowPen& p) {
    const PegRectangle& box = p.box;
    p.c.polygon({at(box.left + 1, box.top + 1), at(box.right - 1, box.top + 1), at(p.cx, box.bottom - 1)}, p.ink);
}

void frame(const RowPen& p) {
    const PegRectangle& box = p.box;
    p.c.fill(box, p.ink);
    // The box is filled with ink first, so what the white leaves uncovered is the border: 6 pixels
    // in a box of 64 by 48, and at least 4.
    const int32_t b = std::max(4, std::min(box.width(), box.height()) / 8);
    p.c.fill(PegRectangle::of(box.left + b, box.top + b, box.right - b, box.bottom - b), kWhite);
    p.c.frame(PegRectangle::of(box.left + b, box.top + b, box.right - b, box.bottom - b), p.second, 1);
}

// An embroidery frame of a narrow border around a piece of fabric in the second colour, on which
// light stitches read.
void fabricFrame(const RowPen& p) {
    const PegRectangle& box = p.box;
    p.c.fill(box, p.ink);
    const PegRectangle fabric = PegRectangle::of(box.left + 6, box.top + 6, box.right - 6, box.bottom - 6);
    p.c.fill(fabric, p.second);
    // This lighter line runs two pixels in, within the six pixels of border, and does not touch
    // the fabric.
    p.c.frame(PegRectangle::of(box.left + 2, box.top + 2, box.right - 2, box.bottom - 2), mix(p.ink, kWhite, 96), 1);
}

void flag(const RowPen& p) {
    const PegRectangle& box = p.box;
    // The width follows from the height at 3 to 2, not from the box's width, which leaves room for
    // text at the right of a long box.
    const PegRectangle f =
        PegRectangle::of(box.left + 4, box.top + 6, box.left + 4 + (box.height() - 12) * 3 / 2, box.bottom - 6);
    const int32_t band = f.height() / 3;
    p.c.fill(PegRectangle::sized(f.left, f.top, f.width(), band), p.ink);
    p.c.fill(PegRectangle::sized(f.left, f.top + band, f.width(), band), p.second);
    // The last band runs to the bottom edge to take up what the division leaves: a height of 38
    // gives bands of 12, 12 and 14 rows.
    p.c.fill(PegRectangle::of(f.left, f.top + 2 * band, f.right, f.bottom), mix(p.ink, p.second, 128));
    p.c.frame(f, p.ink, 1);
}

void spool(const RowPen& p) {
    const int32_t s = p.s, cx = p.cx, cy = p.cy, r = s / 2 - 2;
    p.c.disc(PegRectangle::of(cx - r, cy - r, cx + r, cy + r), p.ink);
    p.c.disc(PegRectangle::of(cx - r * 2 / 3, cy - r * 2 / 3, cx + r * 2 / 3, cy + r * 2 / 3), p.second);
    p.c.disc(PegRectangle::of(cx - r / 5, cy - r / 5, cx + r / 5, cy + r / 5), p.ink);
    // Three equal spokes look the same after 120 degrees, so frames 0 to 3 at 0, 45, 90 and 135
    // degrees still give four different pictures, the last looking like a turn of 15.
    const double angle = p.frame * kPi / 4;  // an eighth of a turn per frame
    for (int32_t k = 0; k < 3; ++k) {
        const double a = angle + k * 2 * kPi / 3;
        p.c.line(cx, cy, cx + static_cast<int32_t>(std::lround(std::cos(a) * r * 2 / 3)),
                 cy + static_cast<int32_t>(std::lround(std::sin(a) * r * 2 / 3)), p.ink, std::max(1, s / 16));
    }
}

void circle(const RowPen& p) { p.c.ring(PegRectangle::of(p.x + 3, p.y + 3, p.x + p.s - 4, p.y + p.s - 4), p.ink, p.t); }

// The heart curve through 48 points, as strokes.
void heart(const RowPen& p) {
    const int32_t s = p.s, cx = p.cx, cy = p.cy;
    // The curve spans 32 units across and reaches 17 below its origin, so 34 units to s - 8 pixels
    // leaves a margin for the stroke, and the 2 added to hy brings it nearer the middle. At s 76 a
    // unit is 2 pixels and the tip lies 30 below cy. Rows grow downwards, hence the subtraction.
    auto point = [&](int32_t i) {
        const double a = 2 * kPi * i / 48;
        const double hx = 16 * std::pow(std::sin(a), 3);
        const double hy = 13 * std::cos(a) - 5 * std::cos(2 * a) - 2 * std::cos(3 * a) - std::cos(4 * a);
        return at(cx + static_cast<int32_t>(std::lround(hx * (s - 8) / 34.0)),
                  cy - static_cast<int32_t>(std::lround((hy + 2) * (s - 8) / 34.0)));
    };
    // The last stroke ends at point 48, a full turn from point 0, which closes the outline.
    for (int32_t i = 0; i < 48; ++i) {
        const PegPoint a = point(i), b = point(i + 1);
        p.c.line(a.x, a.y, b.x, b.y, p.ink, p.t);
    }
}

// Two periods of a sine across the box.
void wave(const RowPen& p) {
    const int32_t s = p.s, x = p.x, cy = p.cy;
    int32_t px = x + 2, py = cy;
    // Each point is worked out from i, not from the point before, so rounding does not add up. The
    // last column is x + s - 3, which leaves two pixels free at both ends.
    for (int32_t i = 1; i <= 32; ++i) {
        const int32_t nx = x + 2 + (s - 5) * i / 32;
        const int32_t ny = cy - static_cast<int32_t>(std::lround(std::sin(4 * kPi * i / 32) * (s / 4)));
        p.c.line(px, py, nx, ny, p.ink, p.t);
        px = nx;
        py = ny;
    }
}

void line(const RowPen& p) { p.c.line(p.x + 3, p.cy, p.x + p.s - 4, p.cy, p.ink, p.t); }

void cross(const RowPen& p) {
    const int32_t s = p.s, x = p.x, y = p.y, m = p.m;
    // Lines are one pixel wide at any size, not the pen's stroke, so the crossing marks a single
    // point. They reach the square's edges, beyond the ring.
    p.c.ring(PegRectangle::of(x + 2, y + 2, x + s - 3, y + s - 3), p.ink, 1);
    p.c.line(x, y + m, x + s - 1, y + m, p.ink, 1);
    p.c.line(x + m, y, x + m, y + s - 1, p.ink, 1);
}

using RowSymbolDrawing = void (*)(const RowPen&);
// A symbol added here is known to both isRowSymbol and drawRowSymbol. The empty name has an entry,
// so a label without a symbol is valid and draws nothing.
const std::map<std::string, RowSymbolDrawing> kRowSymbolDrawings = {
    {"", [](const RowPen&) {}},
    {"plus", plus},
    {"minus", minus},
    {"play", play},
    {"pause", pause},
    {"left", [](const RowPen& p) { arrow(p, Turn::kLeft); }},
    {"right", [](const RowPen& p) { arrow(p, Turn::kRight); }},
    {"up", [](const RowPen& p) { arrow(p, Turn::kUp); }},
    {"down", [](const RowPen& p) { arrow(p, Turn::kDown); }},
    {"close", close},
    {"alert", alert},
    {"ripple", ripple},
    {"hourglass", hourglass},
    {"led", led},
    {"switch", switchTrack},
    {"save", save},
    {"power", power},
    {"pedal", pedal},
    {"foot", foot},
    {"needle", needle},
    {"marker", marker},
    {"frame", frame},
    {"fabricframe", fabricFrame},
    {"flag", flag},
    {"spool", spool},
    {"cross", cross},
    {"circle", circle},
    {"heart", heart},
    {"wave", wave},
    {"line", line},
};

}  // namespace

bool isRowSymbol(const std::string& symbol) { return kRowSymbolDrawings.count(symbol) != 0 || isSimFace(symbol); }

void drawRowSymbol(Canvas& c, const std::string& symbol, const PegRectangle& box, PegColour ink, PegColour accent,
                   int32_t frame) {
    const auto drawing = kRowSymbolDrawings.find(symbol);
    // A name found neither here nor among the sim faces draws nothing and reports nothing;
    // isRowSymbol tells beforehand.
    if (drawing != kRowSymbolDrawings.end()) drawing->second(RowPen(c, box, ink, accent, frame));
    // A sim face is not given the box or the frame, so a caller's padding or movement has no
    // effect on it. It gets the same replacement for a missing accent as the pen.
    if (isSimFace(symbol)) drawSimFace(c, symbol, ink, accent == kNoColour ? mix(ink, kWhite, 128) : accent);
}

}  // namespace uigfx
