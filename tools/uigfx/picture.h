#pragma once
// A named picture as the manifest lists it, the files it is drawn again for other rooms, and one
// drawn image.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "drawingword.h"
#include "peg/pegrecords.h"

namespace uigfx {

// A colour of the manifest written as "none".
constexpr peg::PegColour kNoColour = 0xFF000000;

// A picture file drawn again for a room of another size: written as "<file>@<room>".
struct Sized {
    std::string file;  // the file's name without extension
    int32_t roomWidth = 0;
    int32_t roomHeight = 0;
    int32_t width = 0;  // the size it is drawn at, at most the room's
    int32_t height = 0;
    std::string where;

    std::string name() const { return file + "@" + std::to_string(roomWidth) + "x" + std::to_string(roomHeight); }
};

// One row of the manifest: name, width, height, kind, colours, label, archive and maybe ground.
struct Picture {
    std::string name;
    int32_t width = 0;
    int32_t height = 0;
    std::string kind;
    std::vector<peg::PegColour> colours;
    std::string label;
    std::string archive;
    peg::PegColour ground = 0xFFFFFF;         // what is not drawn on: the transparent colour its getter keys
    std::string where;                        // the manifest's file and line
    Drawing drawing;                          // from the meaning table; none (own): as the row says
    std::string state;                        // the state word its name adds to its meaning's name (none: NORMAL)
    std::map<std::string, Drawing> variants;  // a button's looks with rows of their own
    std::vector<Sized> sized;                 // its files drawn for other rooms

    // The label's symbol (before "|") and text (after it).
    std::string symbol() const;
    std::string text() const;
    peg::PegColour colour(size_t i, peg::PegColour fallback = kNoColour) const {
        return i < colours.size() ? colours[i] : fallback;
    }
};

// One drawn image: a file's picture, or one frame of an animation.
struct Image {
    std::string name;  // the file name without extension
    int32_t width = 0;
    int32_t height = 0;
    std::vector<peg::PegColour> pixels;  // 0x00RRGGBB, row after row
};

// The number of frames of an animation (from its label "symbol|frames", 2 to 4).
int32_t frameCount(const Picture& picture);

}  // namespace uigfx
