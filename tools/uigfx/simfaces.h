#pragma once
// The simulation frame's own faces: its switches' places drawn off, each under its name, on the
// frame's background and on the embroidery module's card, and the switch laid over a place while
// it is on (its upper rows clear, so that the place's name shows through).
#include <string>

#include "canvas.h"

namespace uigfx {

// Whether the symbol names a face of the frame: frame-places, module-places, switch-on,
// foot-control (the pedal clear of the presser feet' places).
bool isSimFace(const std::string& symbol);

// The face the symbol names, over the whole canvas (the frame's and the card's places in their
// windows' coordinates), in ink with the second colour.
void drawSimFace(Canvas& c, const std::string& symbol, peg::PegColour ink, peg::PegColour second);

}  // namespace uigfx
