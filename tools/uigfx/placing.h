#pragma once
// Placing a drawing in its picture, and the sizes a picture's files are drawn at again for the
// rooms of other widgets.
#include <string>
#include <vector>

#include "drawingword.h"
#include "picture.h"

namespace uigfx {

// A square of the box's shorter side, centred in it.
peg::PegRectangle square(const peg::PegRectangle& box);

// The box of a symbol beside the rows kept clear for a value (none when the bottom is 0): the
// taller part of the box above or below them.
peg::PegRectangle besideRows(peg::PegRectangle box, const Rows& clear);

// Reads the table of sizes (file,room width,room height,width,height) and gives each row to the
// picture that writes the file. A row of a file that none writes fails when every row must find
// its picture, else it is left out; so does a row of an animation, wallpaper or target.
bool attachSizes(std::vector<Picture>& pictures, const std::string& path, bool everyRow, std::string& error);

}  // namespace uigfx
