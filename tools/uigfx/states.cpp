/*
 * Splits the state word off a picture's name and produces the look that word stands for, by two
 * routes. stripState does the parsing, and baseName and stateOf each keep one half of its result.
 * deriveState recolours the pixels of an image already drawn, while ownButtonLook changes the
 * colours a button is still to be drawn with.
 */
#include "states.h"

#include <algorithm>
#include <utility>

#include "look.h"

namespace uigfx {

using peg::PegColour;

const char* const kButtonVariants[5] = {"NORMAL", "PRESSED", "DISABLED", "SELECTED", "ALTERNATE"};

namespace {

// The state words of the pictures' names, and what may follow one at the name's end.
const char* const kStates[] = {"NORMAL",    "PRESSED", "DISABLED", "SELECTED", "SEL",
                               "ALTERNATE", "DIMMED",  "CHANGED",  "ENABLED"};
const char* const kStateTails[] = {"", "BIG", "SMALL", "BOTH", "TOP", "BOTTOM", "NOICON", "VERTBOTH", "MINUS", "PLUS"};

}  // namespace

// Tries the state words wherever they occur and keeps the rightmost match: PLAYPRESSEDBIG2 gives
// the base PLAYBIG and the state PRESSED. Without a match, base and state stay as the caller
// passed them.
bool stripState(const std::string& spelt, std::string& base, std::string& state) {
    const std::string name = spelt.substr(0, spelt.find_last_not_of(' ') + 1);
    size_t best = std::string::npos;
    for (const char* word : kStates) {
        const size_t length = std::string(word).size();
        // Starting at the second character keeps the base from ever being empty: a name that is
        // just a state word has no state.
        for (size_t at = name.find(word, 1); at != std::string::npos; at = name.find(word, at + 1)) {
            const std::string rest = name.substr(at + length);
            for (const char* tail : kStateTails) {
                const std::string t(tail);
                if (rest.compare(0, t.size(), t) != 0) continue;
                // Only digits and underscores may follow the tail, which stops SEL from matching
                // inside SELECTED, where ECTED is left over.
                if (rest.find_first_not_of("0123456789_", t.size()) != std::string::npos) continue;
                if (best == std::string::npos || at > best) {
                    best = at;
                    base = name.substr(0, at) + t;
                    state = word;
                }
            }
        }
    }
    return best != std::string::npos;
}

std::string baseName(const std::string& name) {
    std::string base, state;
    return stripState(name, base, state) ? base : name;
}

std::string stateOf(const std::string& name) {
    std::string base, state;
    return stripState(name, base, state) ? state : "NORMAL";
}

void deriveState(Image& image, const std::string& state) {
    const bool disabled = state == "DISABLED" || state == "DIMMED";
    // Changed from its defaults is no fault: the blue of an active value, not a warning red.
    const bool selected = state == "SELECTED" || state == "SEL";
    const PegColour toward = state == "PRESSED"               ? kInk
                             : selected || state == "CHANGED" ? kAccent
                             : state == "ALTERNATE"           ? kWarm
                                                              : kNoColour;
    // NORMAL, ENABLED and unknown words leave the image unchanged.
    if (!disabled && toward == kNoColour) return;
    const int32_t weight = state == "PRESSED" ? 56 : 80;
    for (PegColour& p : image.pixels) {
        if (p == kWhite) continue;
        if (disabled) {
            // The weights add up to 256, so the shift keeps the grey within 0 to 255: pure red
            // gives 255 * 77 >> 8 = 76.
            const int32_t grey = (peg::redOf(p) * 77 + peg::greenOf(p) * 150 + peg::blueOf(p) * 29) >> 8;
            p = mix(static_cast<PegColour>(grey * 0x010101), kGrey, 150);
        } else {
            p = mix(p, toward, weight);
        }
        // A drawn pixel that turned white would count as undrawn in the frame step below and in
        // drawPicture, which replaces white with the ground.
        if (p == kWhite) p = kWhite - 0x010101;
    }
    if (!selected) return;
    // The frame is a 24th of the shorter side, at least 2 pixels: 5 for a 240 by 120 image.
    const int32_t w = image.width, h = image.height, band = std::max(2, std::min(w, h) / 24);
    if (image.pixels[static_cast<size_t>((h / 2) * w + band)] == kWhite) return;  // a glyph without a face
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            if ((x < band || y < band || x >= w - band || y >= h - band) &&
                image.pixels[static_cast<size_t>(y * w + x)] != kWhite)
                image.pixels[static_cast<size_t>(y * w + x)] = kAccent;
}

OwnButtonLook ownButtonLook(const Picture& p, const std::string& variant) {
    OwnButtonLook look{p.colour(0), p.colour(1), p.colour(2)};
    if (variant == "PRESSED") {
        look.face = mix(look.face, 0x000000, 48);
        look.shift = 1;
    } else if (variant == "DISABLED") {
        look.face = mix(look.face, 0xC0C0C0, 160);
        look.border = mix(look.border, 0xC0C0C0, 160);
        look.ink = mix(look.ink, 0xC0C0C0, 176);
    } else if (variant == "SELECTED") {
        look.border = look.ink;
        look.frameWidth = 4;
    } else if (variant == "ALTERNATE") {
        std::swap(look.face, look.ink);
    }
    return look;
}

}  // namespace uigfx
