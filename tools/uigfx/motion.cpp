/*
 * Draws a single frame of an animated picture: a framed ground, a still symbol where one is given,
 * the moving symbol, and an arrow, position marks or a turning arc that shows the way it moves.
 * The picture's size is split first into an area for the symbols and, for straight motions, a
 * strip for the arrow or marks; the sizes that follow derive from that area. Nothing is kept
 * between calls, so the position comes from the frame number alone.
 */
#include "motion.h"

#include <algorithm>
#include <cmath>

#include "look.h"
#include "machinesymbols.h"

namespace uigfx {

using peg::PegPoint;
using peg::PegRectangle;

Image drawMotion(const Picture& p, const word::Motion& m, int32_t frame) {
    Canvas c(p.width, p.height);
    // Square corners: the window may show the picture opaque.
    c.gradient(c.area(), kFaceTop, kFaceBottom);
    c.frame(c.area(), kEdge, 1);
    // Progress runs from 0 on the first frame to 256 on the last: four frames give 0, 85, 170 and
    // 256. A single frame stays at 0, which also avoids dividing by zero.
    const int32_t frames = frameCount(p), progress = frames > 1 ? frame * 256 / (frames - 1) : 0;
    const int32_t pad = std::max(4, std::min(p.width, p.height) / 12);
    PegRectangle area = PegRectangle::of(pad, pad, p.width - 1 - pad, p.height - 1 - pad);
    const bool vertical = m.way == "up" || m.way == "down" || m.way == "middle";
    const bool horizontal = m.way == "left" || m.way == "right";
    PegRectangle strip = area;
    if (vertical) {
        // The strip is cut from the area before the cells are measured, so that the symbols are
        // sized for what is left.
        strip.left = static_cast<int16_t>(area.right - p.width / 6);
        area.right = static_cast<int16_t>(strip.left - pad);
    } else if (horizontal) {
        strip.top = static_cast<int16_t>(area.bottom - p.height / 6);
        area.bottom = static_cast<int16_t>(strip.top - pad);
    }
    // The symbols' squares, with room to travel; the moving one shifted by its progress. In a tall
    // picture the moving one lies above the still one, side by side otherwise.
    const int32_t count = m.still.empty() ? 1 : 2;
    const bool stacked = count == 2 && area.height() >= 2 * area.width();
    const int32_t cell = (stacked ? area.height() : area.width()) / count;
    // A symbol takes at most four fifths of its cell; the rest is its room to travel.
    const int32_t side = std::min(stacked ? area.width() : area.height(), cell) * 4 / 5, travel = side / 5;
    // With a side of 50 the travel is 10: over four frames "middle" runs -10, -6, -3, 0 and ends
    // centred, while the other ways run -5, -2, 1, 5 about the centre.
    const int32_t shift = m.way == "middle" ? travel * (progress - 256) / 256 : travel * progress / 256 - travel / 2;
    const int32_t dx = m.way == "left" ? -shift : m.way == "right" ? shift : 0;
    const int32_t dy = m.way == "up" ? -shift : m.way == "down" || m.way == "middle" ? shift : 0;
    auto square = [&](int32_t index, int32_t size) {
        const int32_t cx = stacked ? (area.left + area.right) / 2 : area.left + cell * index + cell / 2;
        const int32_t cy = stacked ? area.top + cell * index + cell / 2 : (area.top + area.bottom) / 2;
        return PegRectangle::sized(cx - size / 2, cy - size / 2, size, size);
    };
    // Side by side, the moving symbol takes the last cell, which is cell 0 when it stands alone.
    const int32_t stillAt = stacked ? 1 : 0, movingAt = stacked ? 0 : count - 1;
    if (!m.still.empty()) drawMachine(c, m.still, square(stillAt, side), mix(kInk, kFaceBottom, 64), kAccent);
    // A turning symbol shrinks to leave room for the arc: with a side of 80 its square is 60 wide,
    // its corners about 42 from the centre, inside the arc's radius of 45.
    PegRectangle moving = square(movingAt, m.way == "turn" ? side * 3 / 4 : side);
    moving = PegRectangle::sized(moving.left + dx, moving.top + dy, moving.width(), moving.height());
    // Odd frames swap ink and accent, so the symbol blinks without moving.
    const bool lit = m.way == "blink" && frame % 2 == 1;
    drawMachine(c, m.moving, moving, lit ? kAccent : kInk, lit ? kInk : kAccent);
    if (vertical || horizontal) {
        const int32_t across = vertical ? strip.width() : strip.height();
        const PegRectangle arrow =
            vertical ? PegRectangle::sized(strip.left, (strip.top + strip.bottom) / 2 - side / 2, across, side)
                     : PegRectangle::sized((strip.left + strip.right) / 2 - side / 2, strip.top, side, across);
        if (m.way != "middle") {
            longArrow(c, arrow, m.way, kAccent);
        } else {
            // The positions above, at and below the middle, the middle one marked.
            for (int32_t k = -1; k <= 1; ++k) {
                // The marks lie a third of the side apart; the outer two start a third of the way
                // across, so the middle one is longer as well as in the accent colour.
                const int32_t y = (arrow.top + arrow.bottom) / 2 + k * side / 3, t = std::max(2, side / 24);
                c.fill(PegRectangle::of(arrow.left + (k == 0 ? 0 : across / 3), y - t, arrow.right, y + t),
                       k == 0 ? kAccent : mix(kInk, kFaceBottom, 96));
            }
        }
    }
    if (m.way == "turn") {
        // Three quarters of a circle round the symbol, its head a quarter turn on each frame.
        const int32_t cx = (moving.left + moving.right) / 2, cy = (moving.top + moving.bottom) / 2;
        const int32_t radius = side * 9 / 16, t = std::max(2, side / 20);
        // y grows downwards, so growing angles run clockwise. Frame 0 starts at the right and ends
        // at the top; frame 4 would look like frame 0 again.
        const double start = frame * kPi / 2;
        PegPoint last = PegPoint::of(cx + static_cast<int32_t>(std::lround(std::cos(start) * radius)),
                                     cy + static_cast<int32_t>(std::lround(std::sin(start) * radius)));
        // The arc is 24 straight pieces of 11.25 degrees each. Afterwards last holds the arc's
        // end, which the arrow head is built on.
        for (int32_t i = 1; i <= 24; ++i) {
            const double a = start + 1.5 * kPi * i / 24;
            const PegPoint next = PegPoint::of(cx + static_cast<int32_t>(std::lround(std::cos(a) * radius)),
                                               cy + static_cast<int32_t>(std::lround(std::sin(a) * radius)));
            c.line(last.x, last.y, next.x, next.y, kAccent, t);
            last = next;
        }
        const double end = start + 1.5 * kPi, head = side / 6.0;
        const double tx = -std::sin(end), ty = std::cos(end);  // the way the arc runs at its end
        const double nx = std::cos(end), ny = std::sin(end);
        // The tip lies one head length ahead along the arc's direction, the base half a head to
        // either side of its end: with a side of 60 the head is 10 long and 10 wide.
        c.polygon({PegPoint::of(last.x + static_cast<int32_t>(std::lround(tx * head)),
                                last.y + static_cast<int32_t>(std::lround(ty * head))),
                   PegPoint::of(last.x + static_cast<int32_t>(std::lround(nx * head / 2)),
                                last.y + static_cast<int32_t>(std::lround(ny * head / 2))),
                   PegPoint::of(last.x - static_cast<int32_t>(std::lround(nx * head / 2)),
                                last.y - static_cast<int32_t>(std::lround(ny * head / 2)))},
                  kAccent);
    }
    return c.finish(p.name);
}

}  // namespace uigfx
