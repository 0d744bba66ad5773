/*
 * Hands out numbered fonts, from the one registered provider or else a built-in table, and breaks
 * text into lines that fit a width. smallerFont steps down the same numbering, so its result
 * depends on which source is active.
 */
#include "uif/iuiffontprovider.h"

#include <algorithm>
#include <cstring>

#include "fatal/assertionfailed.h"
#include "peg/pegfont.h"
#include "peg/pegkit.h"
#include "peg/pegscreen.h"

namespace UIF {

namespace {

IUIFFontProvider* registered = nullptr;

// Returns a reference into the table so that setBuiltInFont can replace a slot; numbers outside 0
// to 5 are clamped to the nearest one.
const peg::PegFont*& builtIn(int32_t number) {
    static const peg::PegFont* table[6] = {peg::kitFont13(), peg::kitFont13(), peg::kitFont13(),
                                           peg::kitFont16(), peg::kitFont16(), peg::kitFont16()};
    return table[std::clamp(number, 0, 5)];
}

bool isBreak(char c) { return c == ' ' || c == '-' || c == '/' || c == '\\'; }

}  // namespace

IUIFFontProvider::IUIFFontProvider() {
    TQX_CHECK(registered == nullptr);
    registered = this;
}

IUIFFontProvider::~IUIFFontProvider() {
    if (registered == this) registered = nullptr;
}

const peg::PegFont* getFont(int32_t number) { return registered ? registered->font(number) : builtIn(number); }

void setBuiltInFont(int32_t number, const peg::PegFont* font) {
    if (number >= 0 && number <= 5) builtIn(number) = font;
}

const peg::PegFont* smallerFont(const peg::PegFont* font) {
    // The first match counts, so slots sharing a font are skipped together: in the initial table
    // the font of 3 to 5 gives that of slot 2. The font of slot 0 returns itself, which tells a
    // shrinking caller to stop.
    for (int32_t n = 0; n <= 6; ++n)
        if (getFont(n) == font) return n == 0 ? font : getFont(n - 1);
    return getFont(6);
}

// On entry width is the room, on return the widest line. False means the text fits on one line, or
// that text or screen is missing, and then width and height stay unchanged; lines is untouched
// either way. Pass lines empty, since height counts all its entries.
bool wrapText(const char* text, const peg::PegFont* font, int32_t& width, int32_t& height,
              std::vector<std::string>& lines) {
    peg::PegScreen* screen = peg::getPegScreen();
    if (!text || !screen) return false;
    const int32_t available = width;
    const int32_t h = screen->textHeight(text, font);
    const int32_t w = screen->textWidth(text, font, -1);
    const size_t length = std::strlen(text);
    if (w <= available && !std::memchr(text, '\n', length)) {
        width = w;
        height = h;
        return false;
    }
    int32_t widest = 0;
    auto addLine = [&](const char* start, size_t count) {
        lines.emplace_back(start, count);
        widest = std::max(widest, screen->textWidth(start, font, static_cast<int32_t>(count)));
    };
    size_t pos = 0;
    while (pos < length) {
        const char* rest = text + pos;
        size_t restLength = length - pos;
        if (const char* feed = static_cast<const char*>(std::memchr(rest, '\n', restLength))) {
            const auto before = static_cast<size_t>(feed - rest);
            if (screen->textWidth(rest, font, static_cast<int32_t>(before)) <= available) {
                addLine(rest, before);
                pos += before + 1;
                // A line feed at the very end adds no empty line.
                if (pos >= length) break;
                rest = text + pos;
                restLength = length - pos;
            }
        }
        if (pos != 0 && screen->textWidth(rest, font, static_cast<int32_t>(restLength)) <= available) {
            addLine(rest, restLength);
            break;
        }
        // Bisects for the most characters that fit: with 10 characters of which 6 fit, mid goes 5,
        // 7, 6 and lo ends at 6.
        size_t lo = 0;
        size_t hi = restLength;
        while (lo < hi) {
            const size_t mid = (lo + hi) / 2;
            size_t& bound = screen->textWidth(rest, font, static_cast<int32_t>(mid)) > available ? hi : lo;
            if (bound == mid) break;
            bound = mid;
        }
        size_t k = 0;
        bool found = false;
        // Starts at lo itself, since the break character is not part of the line and may lie just
        // past the room. Stopping at 1 keeps the line from being empty, so pos advances.
        for (size_t i = std::min(lo, restLength - 1); i >= 1; --i) {
            if (isBreak(rest[i])) {
                k = i;
                found = true;
                break;
            }
        }
        if (!found) {
            // Nothing to break at within the room: the line runs on to the next break or "&#" and
            // is wider than asked, so the returned width can exceed the room.
            for (size_t i = lo; i < restLength; ++i) {
                const char c = rest[i];
                if (i >= 1 && (c == ' ' || c == '-' || c == '/')) {
                    k = i;
                    found = true;
                    break;
                }
                if (i > 0 && c == '&' && i + 1 < restLength && rest[i + 1] == '#') {
                    k = i;
                    found = true;
                    break;
                }
            }
        }
        if (!found) {
            addLine(rest, restLength);
            break;
        }
        addLine(rest, k);
        // A space is dropped at the break, other characters open the next line: "ab cd-ef" with
        // room for 5 gives "ab cd" and "-ef".
        pos += rest[k] == ' ' ? k + 1 : k;
    }
    width = widest;
    height = static_cast<int32_t>(lines.size()) * h;
    return true;
}

}  // namespace UIF
