#pragma once
// The one visual language of the machine's screen: one palette, one stroke, one corner radius,
// the faces that light texts lie on, and the shapes drawn in it.
#include <algorithm>
#include <cstdint>
#include <string>

#include "canvas.h"

namespace uigfx {

constexpr peg::PegColour kFaceTop = 0xF6F8FB;  // a face's gradient, top to bottom
constexpr peg::PegColour kFaceBottom = 0xD9E2EB;
constexpr peg::PegColour kGroundTop = 0xEEF2F6;  // a background's gradient
constexpr peg::PegColour kGroundBottom = 0xDCE3EA;
constexpr peg::PegColour kEdge = 0x7D8FA1;
constexpr peg::PegColour kInk = 0x1C3044;
constexpr peg::PegColour kAccent = 0x2A66B0;  // selected
constexpr peg::PegColour kWarm = 0xD07A1E;    // alternate
constexpr peg::PegColour kGrey = 0xC9CED4;    // disabled

// The faces that light texts lie on, each with the ink that reads on it: dark (white, yellow and
// grey texts; the status bar's grey 969696 reads at 4.9:1 at its top), mid (black and white texts
// both) and black (white and pure red texts both, red reading at 4.5:1 on nothing lighter).
constexpr peg::PegColour kDarkTop = 0x1C2A3A, kDarkBottom = 0x141E2A, kDarkInk = 0xEAF0F6, kDarkAccent = 0x8DB8E8;
constexpr peg::PegColour kMidTop = 0x6E7782, kMidBottom = 0x6E7782,
                         kMidInk = 0x0A121A;  // black and white read at 4.5:1
struct Tone {
    const char* word;
    peg::PegColour top, bottom, ink, accent;
};
constexpr Tone kTones[] = {{"on-dark", kDarkTop, kDarkBottom, kDarkInk, kDarkAccent},
                           {"on-mid", kMidTop, kMidBottom, kMidInk, kAccent},
                           {"on-black", 0x10161E, 0x080C12, kDarkInk, kDarkAccent}};

// A switch's knob: the kit lays it over one end of the track, in the middle of the track's height;
// its face keeps kKnobMargin pixels inside the picture, so that the track's frame shows around it.
constexpr int32_t kKnobWidth = 52, kKnobHeight = 56, kKnobMargin = 2;

inline int32_t strokeOf(int32_t side) { return std::max(2, side / 16); }
inline int32_t radiusOf(int32_t w, int32_t h) { return std::min(8, std::min(w, h) / 6); }

// A rectangle with rounded corners, filled top-to-bottom from a to b; the corners stay white.
void roundedFace(Canvas& c, const peg::PegRectangle& r, peg::PegColour a, peg::PegColour b, peg::PegColour edge,
                 int32_t edgeWidth);

// The ways a long arrow points: up, down, left, right.
bool isWay(const std::string& way);

// A long arrow filling the rectangle along its way: a shaft and a head as wide as the rectangle's
// short side.
void longArrow(Canvas& c, const peg::PegRectangle& r, const std::string& way, peg::PegColour colour);

}  // namespace uigfx
