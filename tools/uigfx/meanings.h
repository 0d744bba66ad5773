#pragma once
// The meaning table (data/ui/picturemeanings.csv): what each named picture shows and how it is
// drawn, and each picture given the drawing of its name.
#include <map>
#include <string>
#include <vector>

#include "drawingword.h"
#include "picture.h"

namespace uigfx {

// One row of the meaning table: what a named picture shows and how it is drawn.
struct Meaning {
    Drawing drawing;
    std::string meaning;
    std::string where;
};
using Meanings = std::map<std::string, Meaning>;

// Reads the meaning table. On a bad line, false with its file, line and reason.
bool readMeanings(const std::string& path, Meanings& meanings, std::string& error);

// Gives each picture its drawing; a picture whose name has no meaning fails with its manifest
// line.
bool attachMeanings(std::vector<Picture>& pictures, const Meanings& meanings, std::string& error);

}  // namespace uigfx
