#pragma once
// The manifest of the UI's named pictures: a row a picture (name, width, height, kind, colours,
// label, archive and, for a picture whose getter keys another colour than white, that colour
// RRGGBB as its ground).
#include <string>
#include <vector>

#include "picture.h"

namespace uigfx {

// Reads the manifest (lines starting with "#" and empty lines are skipped). On a bad line,
// false with the reason.
bool readManifest(const std::string& path, std::vector<Picture>& pictures, std::string& error);

// The line's fields between the separators (an empty last one after a separator at its end).
std::vector<std::string> splitFields(const std::string& line, char by);

}  // namespace uigfx
