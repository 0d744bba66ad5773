#pragma once
// The machine's own symbols, which no icon set has: needles, feet, plates, hoops, stitches and the
// machine's parts, each drawn by a function of its own.
#include <string>

#include "canvas.h"

namespace uigfx {

bool isMachineSymbol(const std::string& symbol);

// The symbol filling the box in ink with an accent; false when there is no symbol of the name.
bool drawMachine(Canvas& c, const std::string& symbol, const peg::PegRectangle& box, peg::PegColour ink,
                 peg::PegColour accent);

}  // namespace uigfx
