#include "machinesymbols.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "look.h"
#include "placing.h"

namespace uigfx {

using peg::PegColour;
using peg::PegPoint;
using peg::PegRectangle;

namespace {

constexpr PegColour kHole = kWhite - 0x010101;  // an opening: the face's white, not the transparent one
constexpr PegColour kSand = 0xD8A030;           // an hourglass's sand, apart from the ink and accent it lies by

// What a symbol draws with: the box, the square of its shorter side on a grid of 48 x 48 (s its
// side, x and y its corner, t the stroke, m half the side, cx and cy the middle), ink and accent.
struct Pen {
    Canvas& c;
    PegRectangle box;
    PegColour ink, accent;
    int32_t s, x, y, t, m, cx, cy;

    Pen(Canvas& canvas, const PegRectangle& b, PegColour i, PegColour a) : c(canvas), box(b), ink(i), accent(a) {
        const PegRectangle sq = square(box);
        s = sq.width(), x = sq.left, y = sq.top, t = strokeOf(s), m = s / 2;
        cx = x + m, cy = y + m;
    }
    PegRectangle grid(int32_t l, int32_t tp, int32_t r, int32_t b) const {
        return PegRectangle::of(x + l * s / 48, y + tp * s / 48, x + r * s / 48, y + b * s / 48);
    }
    void rect(int32_t l, int32_t tp, int32_t r, int32_t b, PegColour col) const { c.fill(grid(l, tp, r, b), col); }
    void ln(int32_t x1, int32_t y1, int32_t x2, int32_t y2, PegColour col, int32_t w) const {
        c.line(x + x1 * s / 48, y + y1 * s / 48, x + x2 * s / 48, y + y2 * s / 48, col, w);
    }
    void ringAt(int32_t l, int32_t tp, int32_t r, int32_t b, PegColour col, int32_t w) const {
        c.ring(grid(l, tp, r, b), col, w);
    }
    void discAt(int32_t l, int32_t tp, int32_t r, int32_t b, PegColour col) const { c.disc(grid(l, tp, r, b), col); }
    void poly(std::initializer_list<std::pair<int32_t, int32_t>> pts, PegColour col) const {
        std::vector<PegPoint> p;
        for (const auto& [px, py] : pts) p.push_back(at(x + px * s / 48, y + py * s / 48));
        c.polygonOf(p, col);
    }
    int32_t thin() const { return std::max(1, t / 2); }  // half the stroke
};

// A value's frame: the stitch along the edges of the whole box and its measure across, the middle
// left clear for the value the screen writes there.
void stitchLengthValue(const Pen& p) {
    const PegRectangle& box = p.box;
    const int32_t w = box.width(), h = box.height(), t = std::max(2, std::min(w, h) / 16);
    const int32_t head = std::max(4, std::min(w, h) / 8);
    const int32_t y = box.top + h / 8, dash = w / 4;
    for (int32_t k = 0; k < 4; ++k)
        p.c.fill(PegRectangle::of(box.left + k * dash + dash / 6, y, box.left + (k + 1) * dash - dash / 6, y + t - 1),
                 p.ink);
    const int32_t ay = box.bottom - h / 8;
    p.c.line(box.left + head, ay, box.right - head, ay, p.accent, std::max(1, t / 2));
    p.c.polygon({at(box.left, ay), at(box.left + head, ay - head * 2 / 3), at(box.left + head, ay + head * 2 / 3)},
                p.accent);
    p.c.polygon({at(box.right, ay), at(box.right - head, ay - head * 2 / 3), at(box.right - head, ay + head * 2 / 3)},
                p.accent);
}

void stitchWidthValue(const Pen& p) {
    const PegRectangle& box = p.box;
    const int32_t w = box.width(), h = box.height(), t = std::max(2, std::min(w, h) / 16);
    const int32_t head = std::max(4, std::min(w, h) / 8);
    const int32_t zig = std::max(6, w / 6);
    for (int32_t k = 0; k < 4; ++k)
        p.c.line(box.left + (k % 2 ? zig : 0), box.top + k * h / 4, box.left + (k % 2 ? 0 : zig),
                 box.top + (k + 1) * h / 4 - 1, p.ink, t);
    const int32_t ax = box.right - head * 2 / 3;
    p.c.line(ax, box.top + head, ax, box.bottom - head, p.accent, std::max(1, t / 2));
    p.c.polygon({at(ax, box.top), at(ax - head * 2 / 3, box.top + head), at(ax + head * 2 / 3, box.top + head)},
                p.accent);
    p.c.polygon(
        {at(ax, box.bottom), at(ax - head * 2 / 3, box.bottom - head), at(ax + head * 2 / 3, box.bottom - head)},
        p.accent);
}

// The needle: the shank, the blade to its point and the eye; at its position, the arrows to its
// sides; threaded, the thread through the eye.
void needle(const Pen& p) {
    p.rect(19, 2, 29, 14, p.ink);
    p.poly({{21, 14}, {27, 14}, {26, 38}, {24, 46}, {22, 38}}, p.ink);
    p.rect(23, 32, 25, 36, kHole);
}
void needlePosition(const Pen& p) {
    needle(p);
    p.poly({{2, 24}, {10, 18}, {10, 30}}, p.accent);
    p.poly({{46, 24}, {38, 18}, {38, 30}}, p.accent);
}
void needleThreading(const Pen& p) {
    needle(p);
    p.ln(4, 44, 44, 24, p.accent, p.t);
}

// The needles by type: the shank with the type's colour band where it has one, and the blade's own
// shape: wings beside it, barbs along a punch blade, a heavy blade, a ball point, a cutting point,
// a long taper or a long eye.
void shank(const Pen& p, PegColour band) {
    p.rect(19, 2, 29, 14, p.ink);
    if (band != kNoColour) p.rect(19, 6, 29, 10, band);
}
void needleJeans(const Pen& p) {
    shank(p, 0x2F64C8);
    p.poly({{20, 14}, {28, 14}, {28, 34}, {24, 47}, {20, 34}}, p.ink);
    p.rect(23, 28, 25, 32, kHole);
}
void needleStretch(const Pen& p) {
    shank(p, 0xE8C020);
    p.poly({{21, 14}, {27, 14}, {26, 38}, {22, 38}}, p.ink);
    p.discAt(20, 36, 28, 44, p.ink);  // the ball point
    p.rect(23, 28, 25, 32, kHole);
}
void needleLeather(const Pen& p) {
    shank(p, 0x9A6030);
    p.poly({{21, 14}, {27, 14}, {26, 32}, {22, 32}}, p.ink);
    p.poly({{24, 30}, {31, 38}, {24, 47}, {17, 38}}, p.ink);  // the cutting point
    p.rect(23, 24, 25, 28, kHole);
}
void needleQuilting(const Pen& p) {
    shank(p, 0x3C9C4C);
    p.poly({{21, 14}, {27, 14}, {26, 24}, {24, 47}, {22, 24}}, p.ink);  // the long taper
    p.rect(23, 18, 25, 22, kHole);
}
void needleEmbroidery(const Pen& p) {
    shank(p, 0xD04034);
    p.poly({{21, 14}, {27, 14}, {26, 38}, {24, 46}, {22, 38}}, p.ink);
    p.rect(23, 24, 25, 36, kHole);  // the long eye
}
void needleWing(const Pen& p) {
    shank(p, kNoColour);
    p.poly({{21, 14}, {27, 14}, {26, 38}, {24, 46}, {22, 38}}, p.ink);
    p.poly({{22, 18}, {8, 30}, {22, 34}}, p.accent);  // the wings
    p.poly({{26, 18}, {40, 30}, {26, 34}}, p.accent);
    p.rect(23, 36, 25, 39, kHole);
}
void needlePunch(const Pen& p) {
    shank(p, kNoColour);
    p.poly({{20, 14}, {28, 14}, {27, 40}, {24, 47}, {21, 40}}, p.ink);
    for (int32_t k = 0; k < 3; ++k) {  // the barbs
        p.poly({{20 - k / 2, 20 + k * 7}, {14, 26 + k * 7}, {21, 25 + k * 7}}, p.accent);
        p.poly({{28 + k / 2, 20 + k * 7}, {34, 26 + k * 7}, {27, 25 + k * 7}}, p.accent);
    }
}

// A presser foot: its shank, its sole with the toe turned up; the feet by what they add.
void foot(const Pen& p) {
    p.rect(20, 2, 27, 26, p.ink);
    p.rect(14, 22, 33, 28, p.ink);
    p.poly({{6, 32}, {40, 32}, {44, 28}, {46, 32}, {44, 40}, {6, 40}}, p.ink);
}
void footZigzag(const Pen& p) {
    foot(p);
    p.rect(16, 33, 30, 37, kHole);  // the wide needle slot
}
void footBlindhem(const Pen& p) {
    foot(p);
    p.rect(34, 30, 38, 46, p.accent);  // the guide
}
void footDarning(const Pen& p) {
    p.rect(21, 2, 27, 16, p.ink);
    for (int32_t k = 0; k < 3; ++k) p.ringAt(16, 14 + k * 6, 32, 22 + k * 6, p.accent, p.thin());
    p.ringAt(12, 32, 36, 46, p.ink, p.t);  // the round sole
}
void footRegulator(const Pen& p) {
    foot(p);
    p.rect(30, 8, 44, 24, p.accent);  // the sensor
    p.discAt(34, 12, 40, 18, kHole);
}
// The presser foot with the way it is lifted and lowered beside its shank.
void footHeight(const Pen& p) {
    foot(p);
    p.rect(37, 10, 40, 24, p.accent);
    p.poly({{33, 11}, {44, 11}, {38, 3}}, p.accent);
    p.poly({{33, 23}, {44, 23}, {38, 31}}, p.accent);
}
void upperFeed(const Pen& p) {
    foot(p);
    p.rect(30, 6, 40, 26, p.accent);  // the walking feed behind the shank
    for (int32_t k = 0; k < 4; ++k)
        p.poly({{8 + k * 9, 40}, {16 + k * 9, 40}, {12 + k * 9, 46}}, p.accent);  // its teeth
}
// The buttonhole foot: its long sledge with the slit the buttonhole is sewn along, and the scale
// of the slide that measures the buttonhole's length under it.
void footButtonhole(const Pen& p) {
    p.rect(20, 2, 27, 22, p.ink);
    p.rect(14, 20, 33, 25, p.ink);
    p.poly({{2, 26}, {40, 26}, {44, 22}, {46, 26}, {44, 33}, {2, 33}}, p.ink);  // the sledge, its toe turned up
    p.rect(8, 28, 36, 29, p.accent);                                            // the slit
    p.rect(4, 37, 44, 38, p.accent);                                            // the scale
    for (int32_t k = 0; k <= 5; ++k) p.rect(4 + k * 8, 38, 5 + k * 8, k % 2 == 0 ? 44 : 41, p.accent);
}
// The presser foot lowered: its sole down on the stitch plate, the way it came beside its shank.
void footLowered(const Pen& p) {
    foot(p);
    p.rect(2, 41, 46, 46, p.accent);  // the plate
    p.rect(37, 2, 40, 20, p.accent);
    p.poly({{33, 19}, {44, 19}, {38, 28}}, p.accent);
}
void footPressure(const Pen& p) {
    foot(p);
    p.poly({{32, 2}, {46, 2}, {39, 14}}, p.accent);  // pressing down
    p.rect(37, 0, 41, 4, p.accent);
}

// The bobbin of its radius; the winder's smaller one turning in its ring.
void bobbinOf(const Pen& p, int32_t r) {
    p.discAt(24 - r, 24 - r, 24 + r, 24 + r, p.ink);
    p.discAt(24 - r * 3 / 4, 24 - r * 3 / 4, 24 + r * 3 / 4, 24 + r * 3 / 4, p.accent);
    p.discAt(24 - r / 4, 24 - r / 4, 24 + r / 4, 24 + r / 4, kHole);
}
void bobbin(const Pen& p) { bobbinOf(p, 21); }
void winder(const Pen& p) {
    bobbinOf(p, 16);
    p.c.ring(PegRectangle::of(p.x + 2, p.y + 2, p.x + p.s - 3, p.y + p.s - 3), p.ink, p.thin());
    p.poly({{40, 2}, {47, 8}, {38, 12}}, p.ink);  // it turns
}

void thread(const Pen& p) {
    p.rect(14, 4, 34, 9, p.ink);                               // the spool's top
    p.poly({{16, 9}, {32, 9}, {36, 40}, {12, 40}}, p.accent);  // the cone of thread
    for (int32_t k = 0; k < 4; ++k) p.ln(15 + k, 16 + k * 7, 33 - k, 16 + k * 7, p.ink, p.thin());
    p.rect(10, 40, 38, 45, p.ink);  // its foot
}

void tension(const Pen& p) {
    const int32_t s = p.s, x = p.x, y = p.y, t = p.t, cx = p.cx, cy = p.cy;
    p.c.ring(PegRectangle::of(x + s / 8, y + s / 8, x + s - 1 - s / 8, y + s - 1 - s / 8), p.ink, t);
    for (int32_t k = 0; k < 9; ++k) {
        const double a = kPi * (0.75 + 1.5 * k / 8);
        const int32_t r1 = s * 3 / 8 - t, r2 = s * 3 / 8 - t * 2 - 1;
        p.c.line(cx + static_cast<int32_t>(std::lround(std::cos(a) * r1)),
                 cy + static_cast<int32_t>(std::lround(std::sin(a) * r1)),
                 cx + static_cast<int32_t>(std::lround(std::cos(a) * r2)),
                 cy + static_cast<int32_t>(std::lround(std::sin(a) * r2)), p.ink, std::max(1, t / 2));
    }
    p.c.line(cx, cy, cx + s / 5, cy - s / 5, p.accent, t);  // the pointer
    p.c.disc(PegRectangle::of(cx - t, cy - t, cx + t, cy + t), p.ink);
}

void feeddog(const Pen& p) {
    p.rect(4, 16, 44, 22, p.ink);  // the plate's surface
    for (int32_t k = 0; k < 4; ++k)
        p.poly({{8 + k * 9, 32}, {12 + k * 9, 24}, {16 + k * 9, 32}}, p.accent);  // the teeth
    p.rect(6, 32, 42, 38, p.accent);
    p.poly({{24, 40}, {30, 46}, {18, 46}}, p.ink);
}

// The stitch plates by their needle openings: the 9 mm slot, the 5 mm slot, the single hole, the
// stepped cut-out and the punch tool's round opening with its ring of holes; the feed slots of
// those that have them.
void plateBody(const Pen& p) {
    p.c.fill(PegRectangle::of(p.x + p.s / 12, p.y + p.s / 5, p.x + p.s - 1 - p.s / 12, p.y + p.s - 1 - p.s / 5), p.ink);
}
void feedSlots(const Pen& p) {
    for (int32_t k = 0; k < 3; ++k) p.rect(10 + k * 11, 30, 14 + k * 11, 34, p.accent);
}
// A slot from the left column to the right one: 9 mm or 5 mm.
void slotPlate(const Pen& p, int32_t left, int32_t right) {
    plateBody(p);
    p.rect(left, 20, right, 26, kHole);
    feedSlots(p);
}
void plateStraight(const Pen& p) {
    plateBody(p);
    p.discAt(21, 20, 27, 26, kHole);
    feedSlots(p);
}
void plateStep(const Pen& p) {
    plateBody(p);
    p.rect(10, 16, 24, 22, kHole);
    p.rect(20, 16, 26, 28, kHole);
    p.rect(24, 24, 38, 30, kHole);
}
void platePunch(const Pen& p) {
    plateBody(p);
    p.discAt(16, 14, 32, 30, kHole);
    p.discAt(20, 18, 28, 26, p.ink);
}

// The hoop's frame at its size: half its height and width on the grid; oval, or quilting with its
// grid of lines.
enum class HoopShape { kSquare, kOval, kQuilting };
void hoop(const Pen& p, int32_t tall, int32_t wide, HoopShape shape) {
    const int32_t s = p.s, t = p.t, cx = p.cx, cy = p.cy;
    const PegRectangle outer =
        PegRectangle::of(cx - wide * s / 48, cy - tall * s / 48, cx + wide * s / 48, cy + tall * s / 48);
    const PegRectangle inner =
        PegRectangle::of(outer.left + t * 2, outer.top + t * 2, outer.right - t * 2, outer.bottom - t * 2);
    if (shape == HoopShape::kOval) {
        p.c.ring(outer, p.ink, t);
        p.c.ring(inner, p.accent, std::max(1, t / 2));
    } else {
        p.c.frame(outer, p.ink, t);
        p.c.frame(inner, p.accent, std::max(1, t / 2));
        if (shape == HoopShape::kQuilting)
            for (int32_t k = 1; k < 3; ++k) {
                p.c.line(outer.left + outer.width() * k / 3, outer.top + t * 2, outer.left + outer.width() * k / 3,
                         outer.bottom - t * 2, p.accent, 1);
                p.c.line(outer.left + t * 2, outer.top + outer.height() * k / 3, outer.right - t * 2,
                         outer.top + outer.height() * k / 3, p.accent, 1);
            }
    }
    p.c.fill(PegRectangle::of(outer.right - 1, cy - s / 16, outer.right + t, cy + s / 16), p.ink);  // the screw
}

void buttonhole(const Pen& p) {
    const int32_t s = p.s, y = p.y, t = p.t, cx = p.cx;
    p.c.frame(PegRectangle::of(cx - s / 6, y + s / 10, cx + s / 6, y + s - 1 - s / 10), p.ink, t);
    p.c.fill(PegRectangle::of(cx - s / 6, y + s / 10, cx + s / 6, y + s / 10 + t * 2), p.ink);  // the bar tacks
    p.c.fill(PegRectangle::of(cx - s / 6, y + s - 1 - s / 10 - t * 2, cx + s / 6, y + s - 1 - s / 10), p.ink);
    p.c.line(cx, y + s / 10 + t * 3, cx, y + s - 1 - s / 10 - t * 3, p.accent, std::max(1, t / 2));  // the slit
}

// The stitches: straight, and with the measure of its length; zigzag, and with the measure of its
// width.
void stitchStraight(const Pen& p) {
    for (int32_t k = 0; k < 4; ++k) p.ln(2 + k * 12, 20, 10 + k * 12, 20, p.ink, p.t);
}
void stitchLength(const Pen& p) {
    stitchStraight(p);
    p.ln(4, 34, 44, 34, p.accent, p.thin());
    p.poly({{2, 34}, {9, 29}, {9, 39}}, p.accent);
    p.poly({{46, 34}, {39, 29}, {39, 39}}, p.accent);
}
void zigzag(const Pen& p, int32_t top, int32_t bottom) {
    for (int32_t k = 0; k < 5; ++k) p.ln(4 + k * 8, k % 2 ? bottom : top, 12 + k * 8, k % 2 ? top : bottom, p.ink, p.t);
}
void stitchZigzag(const Pen& p) { zigzag(p, 12, 36); }
void stitchWidth(const Pen& p) {
    // A narrower zigzag than the stitch's own, clear of the width's arrow.
    for (int32_t k = 0; k < 5; ++k) p.ln(2 + k * 7, k % 2 ? 40 : 8, 9 + k * 7, k % 2 ? 8 : 40, p.ink, p.t);
    p.ln(46, 8, 46, 40, p.accent, p.thin());
    p.poly({{46, 4}, {42, 10}, {47, 10}}, p.accent);
    p.poly({{46, 44}, {42, 38}, {47, 38}}, p.accent);
}

// The stitch regulator's start: one stitch and the needle waiting for the fabric to move, or the
// needle running on, its stitches going on past it.
void regulatorNeedle(const Pen& p) {
    p.rect(21, 2, 27, 10, p.ink);                                       // the needle's shank
    p.poly({{22, 10}, {26, 10}, {25, 26}, {24, 30}, {23, 26}}, p.ink);  // its blade to the point
}
void stitchShot(const Pen& p) {
    regulatorNeedle(p);
    p.ln(6, 36, 22, 36, p.ink, p.t);  // the one stitch, up to the needle
    p.discAt(21, 33, 27, 39, p.accent);
}
void stitchRun(const Pen& p) {
    regulatorNeedle(p);
    for (int32_t k = 0; k < 4; ++k) p.ln(2 + k * 12, 36, 10 + k * 12, 36, p.ink, p.t);
    p.ln(8, 44, 38, 44, p.accent, p.thin());
    p.poly({{46, 44}, {38, 40}, {38, 48}}, p.accent);
}

void stitchDecorative(const Pen& p) {
    for (int32_t k = 0; k < 3; ++k) {
        const int32_t ox = 8 + k * 16;
        p.poly({{ox, 12}, {ox + 6, 24}, {ox, 36}, {ox - 6, 24}}, k == 1 ? p.accent : p.ink);
    }
    p.ln(2, 24, 46, 24, p.ink, p.thin());
}

void stitchQuilt(const Pen& p) {
    for (int32_t k = 0; k < 4; ++k) p.ln(2 + k * 12, 14, 10 + k * 12, 14, p.ink, p.t);
    int32_t px = 2, py = 32;
    for (int32_t i = 1; i <= 16; ++i) {
        const int32_t nx = 2 + 44 * i / 16, ny = 32 - static_cast<int32_t>(std::lround(std::sin(2 * kPi * i / 16) * 6));
        p.ln(px, py, nx, ny, p.accent, p.t);
        px = nx, py = ny;
    }
}

// The machine from the front: its bed, pillar, arm and head with the needle.
void sewing(const Pen& p) {
    p.rect(2, 38, 46, 44, p.ink);
    p.rect(32, 14, 42, 38, p.ink);
    p.rect(6, 8, 42, 16, p.ink);
    p.rect(6, 8, 14, 26, p.ink);
    p.rect(9, 26, 11, 34, p.accent);
    p.poly({{8, 34}, {12, 34}, {10, 38}}, p.accent);
}

void embroidery(const Pen& p) {
    const int32_t s = p.s, x = p.x, y = p.y, cx = p.cx, cy = p.cy;
    p.c.frame(PegRectangle::of(x + s / 12, y + s / 12, x + s - 1 - s / 12, y + s - 1 - s / 12), p.ink, p.t);
    for (int32_t k = 0; k < 5; ++k) {
        const double a = 2 * kPi * k / 5 - kPi / 2;
        const int32_t px = cx + static_cast<int32_t>(std::lround(std::cos(a) * s / 6));
        const int32_t py = cy + static_cast<int32_t>(std::lround(std::sin(a) * s / 6));
        p.c.disc(PegRectangle::of(px - s / 9, py - s / 9, px + s / 9, py + s / 9), p.accent);
    }
    p.c.disc(PegRectangle::of(cx - s / 12, cy - s / 12, cx + s / 12, cy + s / 12), p.ink);
}

// An hourglass: its caps, the glass light inside its outline, the sand running from the upper bulb
// onto the heap in the lower one. A light rim round it parts it from what it lies over; rim and
// glass show it on a dark ground too.
void hourglass(const Pen& p) {
    p.rect(6, 0, 42, 8, kHole);
    p.rect(6, 40, 42, 48, kHole);
    p.poly({{8, 6},
            {40, 6},
            {40, 12},
            {30, 23},
            {30, 25},
            {40, 36},
            {40, 42},
            {8, 42},
            {8, 36},
            {18, 25},
            {18, 23},
            {8, 12}},
           kHole);
    p.rect(8, 2, 40, 6, p.ink);
    p.rect(8, 42, 40, 46, p.ink);
    p.poly({{10, 7},
            {38, 7},
            {38, 11},
            {27, 23},
            {27, 25},
            {38, 37},
            {38, 41},
            {10, 41},
            {10, 37},
            {21, 25},
            {21, 23},
            {10, 11}},
           p.ink);
    p.poly({{13, 9},
            {35, 9},
            {35, 11},
            {25, 23},
            {25, 25},
            {35, 37},
            {35, 39},
            {13, 39},
            {13, 37},
            {23, 25},
            {23, 23},
            {13, 11}},
           kHole);
    p.poly({{17, 15}, {31, 15}, {24, 22}}, kSand);
    p.rect(23, 22, 24, 36, kSand);
    p.poly({{16, 39}, {32, 39}, {24, 32}}, kSand);
}

// The embroidery module from the front: its carriage unit, the track of the carriage along its
// top, and its low arm that slides onto the machine's free arm, the plug at the arm's end.
void embroideryModule(const Pen& p) {
    p.rect(22, 14, 46, 44, p.ink);     // the carriage unit
    p.rect(25, 18, 43, 21, p.accent);  // the carriage on its track
    p.rect(25, 26, 43, 38, kHole);     // the unit's front, where the hoop's holder comes out
    p.rect(28, 29, 40, 35, p.ink);
    p.rect(2, 34, 22, 44, p.ink);    // the arm
    p.rect(2, 36, 6, 42, p.accent);  // its plug
}

void hook(const Pen& p) {
    const int32_t s = p.s, x = p.x, y = p.y;
    p.c.ring(PegRectangle::of(x + s / 8, y + s / 8, x + s - 1 - s / 8, y + s - 1 - s / 8), p.ink, p.t);
    p.discAt(18, 18, 30, 30, p.accent);
    p.poly({{36, 4}, {46, 12}, {38, 16}}, p.ink);  // the hook's point
}

// The foot control from the side: its pedal tilted up from the hinge at the front of its base.
void footControl(const Pen& p) {
    p.rect(2, 38, 46, 46, p.ink);                                                                         // the base
    p.poly({{4, 34}, {40, 8}, {46, 16}, {12, 38}}, p.ink);                                                // the pedal
    for (int32_t k = 0; k < 3; ++k) p.ln(16 + k * 8, 27 - k * 6, 20 + k * 8, 32 - k * 6, p.accent, p.t);  // its ribs
    p.discAt(2, 32, 12, 42, p.accent);                                                                    // the hinge
}

// A horseshoe magnet, its two poles at the bottom.
void magnet(const Pen& p) {
    p.ringAt(8, 4, 40, 36, p.ink, p.s / 6);
    p.rect(8, 20, 40, 36, kWhite);  // the ring's lower half taken away
    p.rect(8, 20, 16, 36, p.ink);
    p.rect(32, 20, 40, 36, p.ink);
    p.rect(8, 36, 16, 44, p.accent);  // the poles
    p.rect(32, 36, 40, 44, p.accent);
}

// A belt round its two pulleys, along X or Y; the arrows at its ends show its pull.
void belt(const Pen& pen, bool across) {
    auto p = [&](int32_t along, int32_t off) {
        return across ? std::make_pair(along, off) : std::make_pair(off, along);
    };
    const auto a = p(14, 24), b = p(34, 24);
    pen.ringAt(a.first - 6, a.second - 6, a.first + 6, a.second + 6, pen.ink, pen.t);
    pen.ringAt(b.first - 6, b.second - 6, b.first + 6, b.second + 6, pen.ink, pen.t);
    pen.discAt(a.first - 2, a.second - 2, a.first + 2, a.second + 2, pen.accent);
    pen.discAt(b.first - 2, b.second - 2, b.first + 2, b.second + 2, pen.accent);
    for (const int32_t off : {18, 30}) {
        const auto from = p(14, off), to = p(34, off);
        pen.ln(from.first, from.second, to.first, to.second, pen.ink, pen.t);
    }
    const auto l0 = p(1, 24), l1 = p(6, 19), l2 = p(6, 29), r0 = p(47, 24), r1 = p(42, 19), r2 = p(42, 29);
    pen.poly({l0, l1, l2}, pen.accent);
    pen.poly({r0, r1, r2}, pen.accent);
}

void knob(const Pen& p) {
    const int32_t s = p.s, x = p.x, y = p.y;
    p.c.disc(PegRectangle::of(x + s / 8, y + s / 8, x + s - 1 - s / 8, y + s - 1 - s / 8), p.ink);
    p.c.disc(PegRectangle::of(x + s / 4, y + s / 4, x + s - 1 - s / 4, y + s - 1 - s / 4), p.accent);
    p.c.line(p.cx, p.cy, p.cx, y + s / 6, kHole, p.t);
}

// The knob of the stitch width or length: the knob above the stitch it sets.
void smallKnob(const Pen& p) {
    p.discAt(10, 0, 38, 28, p.ink);
    p.discAt(17, 7, 31, 21, p.accent);
    p.ln(24, 14, 24, 3, kHole, p.t);
}
void knobWidth(const Pen& p) {
    smallKnob(p);
    for (int32_t k = 0; k < 5; ++k) p.ln(4 + k * 8, k % 2 ? 46 : 34, 12 + k * 8, k % 2 ? 34 : 46, p.ink, p.t);
}
void knobLength(const Pen& p) {
    smallKnob(p);
    for (int32_t k = 0; k < 4; ++k) p.ln(2 + k * 12, 40, 10 + k * 12, 40, p.ink, p.t);
}

// A satin column's tapered end: the column narrows to its tip on the centre line (accent) on its
// left (side -1), in its middle (0) or on its right (1), over a taper whose length is the width
// from the centre line to the far edge over the tangent of the angle, as the machine sews it
// (at 45 degrees as long as that width). Drawn row by row about the middle column, so that the
// middle style is even; the column and its line begin clear of the top, as on a key they lie just
// under its rim.
void taper(const Pen& p, int32_t side, int32_t degrees) {
    const double unit = p.s / 48.0;
    const auto at = [&](double grid) { return static_cast<int32_t>(std::lround(grid * unit)); };
    const int32_t middle = p.x + (p.s - 1) / 2, half = at(12);
    const int32_t left = middle - half, right = middle + half, top = p.y + at(9), tip = p.y + at(44);
    const int32_t width = side == 0 ? half : 2 * half;
    const auto length = static_cast<int32_t>(std::lround(width / std::tan(degrees * 3.14159265358979 / 180.0)));
    const int32_t from = tip - std::max(1, length);
    for (int32_t row = top; row <= tip; ++row) {
        const double t = row <= from ? 0.0 : static_cast<double>(row - from) / (tip - from);
        const auto in = [&](int32_t run) { return static_cast<int32_t>(std::lround(t * run)); };
        const int32_t l = side < 0 ? left : side > 0 ? left + in(2 * half) : left + in(half);
        const int32_t r = side > 0 ? right : side < 0 ? right - in(2 * half) : right - in(half);
        p.c.fill(PegRectangle::of(l, row, std::max(l, r), row), p.ink);
    }
    const int32_t line = side < 0 ? left : side > 0 ? right : middle;
    p.c.line(line, p.y + at(6), line, p.y + at(47), p.accent, p.thin() | 1);  // odd: even about its column
}

using SymbolDrawing = void (*)(const Pen&);
const std::map<std::string, SymbolDrawing> kSymbolDrawings = {
    {"needle", needle},
    {"needle-position", needlePosition},
    {"needle-threading", needleThreading},
    {"needle-wing", needleWing},
    {"needle-punch", needlePunch},
    {"needle-jeans", needleJeans},
    {"needle-stretch", needleStretch},
    {"needle-leather", needleLeather},
    {"needle-quilting", needleQuilting},
    {"needle-embroidery", needleEmbroidery},
    {"foot", foot},
    {"foot-zigzag", footZigzag},
    {"foot-blindhem", footBlindhem},
    {"foot-darning", footDarning},
    {"foot-regulator", footRegulator},
    {"foot-pressure", footPressure},
    {"foot-height", footHeight},
    {"foot-lowered", footLowered},
    {"foot-buttonhole", footButtonhole},
    {"foot-control", footControl},
    {"upper-feed", upperFeed},
    {"bobbin", bobbin},
    {"winder", winder},
    {"thread", thread},
    {"tension", tension},
    {"feeddog", feeddog},
    {"plate", [](const Pen& p) { slotPlate(p, 10, 38); }},
    {"plate-straight", plateStraight},
    {"plate-narrow", [](const Pen& p) { slotPlate(p, 17, 31); }},
    {"plate-step", plateStep},
    {"plate-punch", platePunch},
    {"hoop-s", [](const Pen& p) { hoop(p, 12, 9, HoopShape::kSquare); }},
    {"hoop-m", [](const Pen& p) { hoop(p, 16, 12, HoopShape::kSquare); }},
    {"hoop-l", [](const Pen& p) { hoop(p, 19, 14, HoopShape::kSquare); }},
    {"hoop-xl", [](const Pen& p) { hoop(p, 23, 17, HoopShape::kSquare); }},
    {"hoop-oval", [](const Pen& p) { hoop(p, 22, 15, HoopShape::kOval); }},
    {"hoop-q", [](const Pen& p) { hoop(p, 22, 22, HoopShape::kQuilting); }},
    {"buttonhole", buttonhole},
    {"stitch-straight", stitchStraight},
    {"stitch-zigzag", stitchZigzag},
    {"stitch-decorative", stitchDecorative},
    {"stitch-quilt", stitchQuilt},
    {"stitch-shot", stitchShot},
    {"stitch-run", stitchRun},
    {"stitch-length", stitchLength},
    {"stitch-width", stitchWidth},
    {"stitch-length-value", stitchLengthValue},
    {"stitch-width-value", stitchWidthValue},
    {"sewing", sewing},
    {"embroidery", embroidery},
    {"embroidery-module", embroideryModule},
    {"hourglass", hourglass},
    {"hook", hook},
    {"knob", knob},
    {"knob-width", knobWidth},
    {"knob-length", knobLength},
    {"belt-x", [](const Pen& p) { belt(p, true); }},
    {"belt-y", [](const Pen& p) { belt(p, false); }},
    {"magnet", magnet},
    {"taper-middle", [](const Pen& p) { taper(p, 0, 45); }},
    {"taper-left", [](const Pen& p) { taper(p, -1, 45); }},
    {"taper-right", [](const Pen& p) { taper(p, 1, 45); }},
    {"taper-left-60", [](const Pen& p) { taper(p, -1, 60); }},
};

}  // namespace

bool isMachineSymbol(const std::string& symbol) { return kSymbolDrawings.count(symbol) != 0; }

bool drawMachine(Canvas& c, const std::string& symbol, const PegRectangle& box, PegColour ink, PegColour accent) {
    const auto drawing = kSymbolDrawings.find(symbol);
    if (drawing == kSymbolDrawings.end()) return false;
    drawing->second(Pen(c, box, ink, accent));
    return true;
}

}  // namespace uigfx
