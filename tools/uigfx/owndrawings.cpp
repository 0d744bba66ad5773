#include "owndrawings.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "canvas.h"
#include "placing.h"
#include "states.h"

namespace uigfx {

using peg::PegColour;
using peg::PegPoint;
using peg::PegRectangle;

namespace {

const char* const kSymbols[] = {"",      "plus",   "minus", "play",   "pause",     "left",  "right",  "up",
                                "down",  "close",  "alert", "ripple", "hourglass", "led",   "switch", "save",
                                "power", "pedal",  "foot",  "needle", "marker",    "frame", "flag",   "spool",
                                "cross", "circle", "heart", "wave",   "line"};
const char* const kPatterns[] = {"stripes", "checks", "dots", "grid"};

// A symbol filling the box; the frame counts an animation's steps.
void drawSymbol(Canvas& c, const std::string& symbol, const PegRectangle& box, PegColour ink, PegColour accent,
                int32_t frame) {
    const PegRectangle sq = square(box);
    const int32_t s = sq.width(), x = sq.left, y = sq.top;
    const int32_t m = s / 2, t = std::max(2, s / 8);  // middle, stroke
    const int32_t cx = (box.left + box.right) / 2, cy = (box.top + box.bottom) / 2;
    const PegColour second = accent == kNoColour ? mix(ink, kWhite, 128) : accent;
    if (symbol == "plus" || symbol == "minus") {
        c.fill(PegRectangle::of(x + s / 5, y + m - t / 2, x + s - 1 - s / 5, y + m - t / 2 + t - 1), ink);
        if (symbol == "plus")
            c.fill(PegRectangle::of(x + m - t / 2, y + s / 5, x + m - t / 2 + t - 1, y + s - 1 - s / 5), ink);
    } else if (symbol == "play") {
        c.polygon({at(x + s * 3 / 8, y + s / 4), at(x + s * 3 / 4, y + m), at(x + s * 3 / 8, y + s * 3 / 4)}, ink);
    } else if (symbol == "pause") {
        c.fill(PegRectangle::of(x + s * 5 / 16, y + s / 4, x + s * 7 / 16, y + s * 3 / 4), ink);
        c.fill(PegRectangle::of(x + s * 9 / 16, y + s / 4, x + s * 11 / 16, y + s * 3 / 4), ink);
    } else if (symbol == "left" || symbol == "right" || symbol == "up" || symbol == "down") {
        // An arrow head and its shaft, drawn pointing right and turned.
        auto turn = [&](int32_t along, int32_t across) {
            if (symbol == "right") return at(x + along, y + across);
            if (symbol == "left") return at(x + s - 1 - along, y + across);
            if (symbol == "down") return at(x + across, y + along);
            return at(x + across, y + s - 1 - along);
        };
        c.polygon({turn(s / 2, s / 5), turn(s * 4 / 5, m), turn(s / 2, s * 4 / 5)}, ink);
        c.polygon(
            {turn(s / 5, m - t / 2), turn(s / 2 + 1, m - t / 2), turn(s / 2 + 1, m + t / 2), turn(s / 5, m + t / 2)},
            ink);
    } else if (symbol == "close") {
        c.line(x + s / 4, y + s / 4, x + s * 3 / 4, y + s * 3 / 4, ink, t);
        c.line(x + s * 3 / 4, y + s / 4, x + s / 4, y + s * 3 / 4, ink, t);
    } else if (symbol == "alert") {
        c.polygon({at(x + m, y + 1), at(x + s - 2, y + s - 2), at(x + 1, y + s - 2)}, ink);
        c.polygon({at(x + m, y + 1 + t * 2), at(x + s - 2 - t * 2, y + s - 2 - t), at(x + 1 + t * 2, y + s - 2 - t)},
                  second);
        c.fill(PegRectangle::of(x + m - t / 2, y + s * 3 / 8, x + m - t / 2 + t - 1, y + s * 5 / 8), ink);
        c.fill(PegRectangle::of(x + m - t / 2, y + s * 11 / 16, x + m - t / 2 + t - 1, y + s * 11 / 16 + t - 1), ink);
    } else if (symbol == "ripple") {
        for (int32_t r = s / 2 - 1, k = 0; r > 2; r -= s / 6, ++k)
            c.ring(PegRectangle::of(cx - r, cy - r, cx + r, cy + r), k % 2 ? second : ink, std::max(1, s / 16));
    } else if (symbol == "hourglass") {
        c.fill(PegRectangle::sized(x + s / 8, y + 1, s - s / 4, t), ink);
        c.fill(PegRectangle::sized(x + s / 8, y + s - 1 - t, s - s / 4, t), ink);
        c.polygon({at(x + s / 4, y + t + 1), at(x + s * 3 / 4, y + t + 1), at(x + m, y + m)}, ink);
        c.polygon({at(x + m, y + m), at(x + s * 3 / 4, y + s - 2 - t), at(x + s / 4, y + s - 2 - t)}, ink);
        c.polygon({at(x + m, y + m + s / 8), at(x + s * 5 / 8, y + s - 2 - t), at(x + s * 3 / 8, y + s - 2 - t)},
                  second);
    } else if (symbol == "led") {
        const int32_t r = std::min(box.width(), box.height()) / 2 - 2;
        c.disc(PegRectangle::of(cx - r, cy - r, cx + r, cy + r), ink);
        c.disc(PegRectangle::of(cx - r / 2, cy - r / 2, cx, cy), mix(ink, kWhite, 160));
    } else if (symbol == "switch") {
        const PegRectangle track = PegRectangle::of(box.left + 4, box.top + 6, box.right - 4, box.bottom - 6);
        c.fill(track, ink);
        const int32_t k = track.height() - 4;
        c.fill(PegRectangle::sized(track.right - 2 - k, track.top + 2, k, k), second);
    } else if (symbol == "save") {
        c.fill(PegRectangle::of(x + 3, y + 3, x + s - 4, y + s - 4), ink);
        c.fill(PegRectangle::of(x + s / 4, y + 3, x + s * 3 / 4, y + s * 3 / 8), second);
        c.fill(PegRectangle::of(x + s / 5, y + s / 2, x + s * 4 / 5, y + s - 4 - t), kWhite - 0x010101);
    } else if (symbol == "power") {
        c.ring(PegRectangle::of(x + s / 5, y + s / 4, x + s * 4 / 5, y + s * 17 / 20), ink, t);
        c.fill(PegRectangle::of(x + m - t, y + 1, x + m + t, y + m), second);
        c.fill(PegRectangle::of(x + m - t / 2, y + 2, x + m - t / 2 + t - 1, y + m), ink);
    } else if (symbol == "pedal") {
        const int32_t w = box.width(), h = box.height();
        c.polygon({at(box.left + w / 8, box.bottom - 2), at(box.left + w / 4, box.top + h / 5),
                   at(box.right - w / 4, box.top + h / 5), at(box.right - w / 8, box.bottom - 2)},
                  ink);
        for (int32_t k = 1; k < 5; ++k) {
            const int32_t ry = box.top + h / 5 + k * (h * 4 / 5) / 5;
            c.line(box.left + w / 4, ry, box.right - w / 4, ry, second, std::max(2, h / 30));
        }
    } else if (symbol == "foot") {
        const int32_t w = box.width(), h = box.height();
        c.fill(PegRectangle::of(cx - w / 8, box.top, cx + w / 8, box.bottom - h / 6), ink);
        c.polygon({at(box.left + 2, box.bottom - h / 6), at(box.right - 2, box.bottom - h / 6),
                   at(box.right - w / 6, box.bottom - 1), at(box.left + 2, box.bottom - 1)},
                  second);
    } else if (symbol == "needle") {
        const int32_t w = box.width(), h = box.height();
        c.fill(PegRectangle::of(cx - w / 4, box.top, cx + w / 4, box.top + h * 2 / 3), ink);
        c.fill(PegRectangle::of(cx - 1, box.top + h * 2 / 3, cx + 1, box.bottom - 2), second);
    } else if (symbol == "marker") {
        c.polygon({at(box.left + 1, box.top + 1), at(box.right - 1, box.top + 1), at(cx, box.bottom - 1)}, ink);
    } else if (symbol == "frame") {
        c.fill(box, ink);
        const int32_t b = std::max(4, std::min(box.width(), box.height()) / 8);
        c.fill(PegRectangle::of(box.left + b, box.top + b, box.right - b, box.bottom - b), kWhite);
        c.frame(PegRectangle::of(box.left + b, box.top + b, box.right - b, box.bottom - b), second, 1);
    } else if (symbol == "flag") {
        const PegRectangle f =
            PegRectangle::of(box.left + 4, box.top + 6, box.left + 4 + (box.height() - 12) * 3 / 2, box.bottom - 6);
        const int32_t band = f.height() / 3;
        c.fill(PegRectangle::sized(f.left, f.top, f.width(), band), ink);
        c.fill(PegRectangle::sized(f.left, f.top + band, f.width(), band), second);
        c.fill(PegRectangle::of(f.left, f.top + 2 * band, f.right, f.bottom), mix(ink, second, 128));
        c.frame(f, ink, 1);
    } else if (symbol == "spool") {
        const int32_t r = s / 2 - 2;
        c.disc(PegRectangle::of(cx - r, cy - r, cx + r, cy + r), ink);
        c.disc(PegRectangle::of(cx - r * 2 / 3, cy - r * 2 / 3, cx + r * 2 / 3, cy + r * 2 / 3), second);
        c.disc(PegRectangle::of(cx - r / 5, cy - r / 5, cx + r / 5, cy + r / 5), ink);
        const double angle = frame * kPi / 4;  // an eighth of a turn per frame
        for (int32_t k = 0; k < 3; ++k) {
            const double a = angle + k * 2 * kPi / 3;
            c.line(cx, cy, cx + static_cast<int32_t>(std::lround(std::cos(a) * r * 2 / 3)),
                   cy + static_cast<int32_t>(std::lround(std::sin(a) * r * 2 / 3)), ink, std::max(1, s / 16));
        }
    } else if (symbol == "circle") {
        c.ring(PegRectangle::of(x + 3, y + 3, x + s - 4, y + s - 4), ink, t);
    } else if (symbol == "heart") {
        // The heart curve through 48 points, as strokes.
        auto point = [&](int32_t i) {
            const double a = 2 * kPi * i / 48;
            const double hx = 16 * std::pow(std::sin(a), 3);
            const double hy = 13 * std::cos(a) - 5 * std::cos(2 * a) - 2 * std::cos(3 * a) - std::cos(4 * a);
            return at(cx + static_cast<int32_t>(std::lround(hx * (s - 8) / 34.0)),
                      cy - static_cast<int32_t>(std::lround((hy + 2) * (s - 8) / 34.0)));
        };
        for (int32_t i = 0; i < 48; ++i) {
            const PegPoint a = point(i), b = point(i + 1);
            c.line(a.x, a.y, b.x, b.y, ink, t);
        }
    } else if (symbol == "wave") {
        // Two periods of a sine across the box.
        int32_t px = x + 2, py = cy;
        for (int32_t i = 1; i <= 32; ++i) {
            const int32_t nx = x + 2 + (s - 5) * i / 32;
            const int32_t ny = cy - static_cast<int32_t>(std::lround(std::sin(4 * kPi * i / 32) * (s / 4)));
            c.line(px, py, nx, ny, ink, t);
            px = nx;
            py = ny;
        }
    } else if (symbol == "line") {
        c.line(x + 3, cy, x + s - 4, cy, ink, t);
    } else if (symbol == "cross") {
        c.ring(PegRectangle::of(x + 2, y + 2, x + s - 3, y + s - 3), ink, 1);
        c.line(x, y + m, x + s - 1, y + m, ink, 1);
        c.line(x + m, y, x + m, y + s - 1, ink, 1);
    }
}

// The symbol and the text of a label laid out in the rectangle: side by side in a wide one,
// the text below the symbol otherwise.
void drawLabel(Canvas& c, const std::string& symbol, const std::string& text, const PegRectangle& r, PegColour ink,
               PegColour accent, int32_t frame) {
    if (text.empty()) {
        drawSymbol(c, symbol, r, ink, accent, frame);
        return;
    }
    if (symbol.empty()) {
        c.text(r, text, ink);
        return;
    }
    if (r.width() >= 2 * r.height()) {
        drawSymbol(c, symbol, PegRectangle::sized(r.left, r.top, r.height(), r.height()), ink, accent, frame);
        c.text(PegRectangle::of(r.left + r.height(), r.top, r.right, r.bottom), text, ink);
    } else {
        const int32_t th = 16;
        drawSymbol(c, symbol, PegRectangle::of(r.left, r.top, r.right, r.bottom - th), ink, accent, frame);
        c.text(PegRectangle::of(r.left, r.bottom - th + 1, r.right, r.bottom), text, ink);
    }
}

}  // namespace

bool isRowSymbol(const std::string& symbol) {
    return std::find(std::begin(kSymbols), std::end(kSymbols), symbol) != std::end(kSymbols);
}

bool isPattern(const std::string& label) {
    return std::find(std::begin(kPatterns), std::end(kPatterns), label) != std::end(kPatterns);
}

Image drawPanel(const Picture& p) {
    Canvas c(p.width, p.height);
    const PegColour top = p.colour(0), border = p.colour(1), bottom = p.colour(2, top);
    c.gradient(c.area(), top, bottom);
    c.frame(c.area(), border, 2);
    if (!p.text().empty()) c.textAt(12, 8, p.text(), border);
    if (!p.symbol().empty())
        drawSymbol(c, p.symbol(), PegRectangle::of(8, 8, p.width - 9, p.height - 9), border, mix(top, border, 96), 0);
    return c.finish(p.name);
}

Image drawButton(const Picture& p, const std::string& variant) {
    Canvas c(p.width, p.height);
    const OwnButtonLook look = ownButtonLook(p, variant);
    const PegColour face = look.face, border = look.border, ink = look.ink;
    const int32_t shift = look.shift, frameWidth = look.frameWidth;
    const PegRectangle inner = PegRectangle::of(2, 2, p.width - 3, p.height - 3);
    c.gradient(inner, mix(face, kWhite, shift ? 0 : 96), face);
    c.frame(c.area(), border, frameWidth);
    const int32_t pad = std::max(4, std::min(p.width, p.height) / 8);
    drawLabel(c, p.symbol(), p.text(),
              PegRectangle::of(pad + shift, pad + shift, p.width - 1 - pad + shift, p.height - 1 - pad + shift), ink,
              mix(face, ink, 96), 0);
    return c.finish(p.name + variant);
}

Image drawIcon(const Picture& p, int32_t frame) {
    Canvas c(p.width, p.height);
    const PegColour ink = p.colour(0), badge = p.colour(1), accent = p.colour(2);
    if (badge != kNoColour) {
        if (std::abs(p.width - p.height) * 4 < std::max(p.width, p.height))
            c.disc(c.area(), badge);
        else
            c.fill(PegRectangle::of(1, 1, p.width - 2, p.height - 2), badge);
    }
    const int32_t pad = std::max(1, std::min(p.width, p.height) / 10);
    // An animation's label names its frames, not a text. The spool turns; other symbols bob
    // down a little per frame, staying inside the padding.
    const std::string text = p.kind == "animation" ? std::string() : p.text();
    const int32_t bob = p.kind == "animation" && p.symbol() != "spool" ? frame * std::max(1, pad / 3) : 0;
    drawLabel(c, p.symbol(), text, PegRectangle::of(pad, pad + bob, p.width - 1 - pad, p.height - 1 - pad + bob), ink,
              accent, frame);
    return c.finish(p.name);
}

// Patterns of the wallpapers, their cells scaled with the width so that a thumbnail shows
// the wallpaper small.
Image drawWallpaper(const Picture& p) {
    Canvas c(p.width, p.height);
    const PegColour base = p.colour(0), ink = p.colour(1);
    c.fill(c.area(), base);
    const int32_t cell = std::max(4, p.width * 40 / 800);
    const std::string pattern = p.label;
    for (int32_t gy = 0; gy * cell < p.height; ++gy)
        for (int32_t gx = 0; gx * cell < p.width; ++gx) {
            const int32_t x = gx * cell, y = gy * cell;
            if (pattern == "checks") {
                if ((gx + gy) % 2) c.fill(PegRectangle::sized(x, y, cell, cell), ink);
            } else if (pattern == "dots") {
                const int32_t r = std::max(1, cell / 6);
                c.disc(PegRectangle::of(x + cell / 2 - r, y + cell / 2 - r, x + cell / 2 + r, y + cell / 2 + r), ink);
            } else if (pattern == "grid") {
                c.fill(PegRectangle::sized(x, y, cell, std::max(1, cell / 20)), ink);
                c.fill(PegRectangle::sized(x, y, std::max(1, cell / 20), cell), ink);
            }
        }
    if (pattern == "stripes")
        for (int32_t d = -p.height; d < p.width; d += cell)
            c.line(d, 0, d + p.height, p.height, ink, std::max(1, cell / 5));
    return c.finish(p.name);
}

// A calibration target: the cross-hair on white, two colours only.
Image drawTarget(const Picture& p) {
    Canvas c(p.width, p.height);
    drawSymbol(c, "cross", c.area(), p.colour(0), kNoColour, 0);
    return c.finish(p.name);
}

}  // namespace uigfx
