#pragma once
// The UI's named pictures: the manifest that lists them and their drawing with the kit's own
// primitives and fonts. Shared by the generator and the tests that decode what it wrote.
#include <cstdint>
#include <string>
#include <vector>

#include "peg/pegrecords.h"

namespace uigfx {

// A colour of the manifest written as "none".
constexpr peg::PegColour kNoColour = 0xFF000000;

// One row of the manifest: name, width, height, kind, colours, label, archive.
struct Picture {
    std::string name;
    int32_t width = 0;
    int32_t height = 0;
    std::string kind;
    std::vector<peg::PegColour> colours;
    std::string label;
    std::string archive;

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

// The suffixes of a button's five looks, one file each.
extern const char* const kButtonVariants[5];

// Reads the manifest (lines starting with "#" and empty lines are skipped). On a bad line,
// false with the reason.
bool readManifest(const std::string& path, std::vector<Picture>& pictures, std::string& error);

// The images of a picture: one per button variant, one per frame of an animation, else one.
std::vector<Image> drawPicture(const Picture& picture);

// The number of frames of an animation (from its label "symbol|frames", 2 to 4).
int32_t frameCount(const Picture& picture);

}  // namespace uigfx
