#pragma once
// The UI's named pictures: the manifest that lists them and their drawing with the kit's own
// primitives and fonts. Shared by the generator and the tests that decode what it wrote.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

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

// One row of the manifest: name, width, height, kind, colours, label, archive.
struct Picture {
    std::string name;
    int32_t width = 0;
    int32_t height = 0;
    std::string kind;
    std::vector<peg::PegColour> colours;
    std::string label;
    std::string archive;
    std::string where;                            // the manifest's file and line
    std::string drawing;                          // from the meaning table; empty: as the row says
    std::string state;                            // the state word its name adds to its meaning's name (none: NORMAL)
    std::map<std::string, std::string> variants;  // a button's looks with rows of their own
    std::vector<Sized> sized;                     // its files drawn for other rooms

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

// The images of a picture: one per button variant, one per frame of an animation, else one;
// then each of its files drawn for another room.
std::vector<Image> drawPicture(const Picture& picture);

// One row of the meaning table: what a named picture shows and how it is drawn.
struct Meaning {
    std::string drawing;  // icon:NAME, machine:NAME, text:TEXT, plain or own
    std::string meaning;
    std::string where;
};
using Meanings = std::map<std::string, Meaning>;

// Reads the meaning table. On a bad line, false with its file, line and reason.
bool readMeanings(const std::string& path, Meanings& meanings, std::string& error);

// A picture's name without its state word (the key of its meaning), and the state word
// ("NORMAL" when it has none).
std::string baseName(const std::string& name);
std::string stateOf(const std::string& name);

// Gives each picture its drawing; a picture whose name has no meaning fails with its manifest
// line.
bool attachMeanings(std::vector<Picture>& pictures, const Meanings& meanings, std::string& error);

// The pictures of the manifests, read in order with their meanings: a name is drawn once per
// archive, as its first row says; a plain face at the largest size any panel row gives it (a
// name twice in one manifest is a fault).
bool readPictures(const std::vector<std::string>& manifests, const Meanings& meanings, std::vector<Picture>& pictures,
                  std::string& error);

// Reads the table of sizes (file,room width,room height,width,height) and gives each row to the
// picture that writes the file. A row of a file that none writes fails when every row must find
// its picture, else it is left out; so does a row of an animation, wallpaper or target.
bool attachSizes(std::vector<Picture>& pictures, const std::string& path, bool everyRow, std::string& error);

// The files a picture writes, without extension: a button's looks, else its name.
std::vector<std::string> pictureFiles(const Picture& picture);

// The number of frames of an animation (from its label "symbol|frames", 2 to 4).
int32_t frameCount(const Picture& picture);

}  // namespace uigfx
