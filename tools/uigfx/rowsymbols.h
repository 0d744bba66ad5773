#pragma once
// The symbols a manifest row's label may name, for the pictures drawn as their rows say: plus,
// minus, play, pause, the arrows, close, alert, ripple, hourglass, led, switch, save, power, pedal,
// foot, needle, marker, frame, flag, spool, cross, circle, heart, wave and line; and the faces of
// the simulation frame (simfaces.h), which fill the whole canvas whatever the box.
#include <cstdint>
#include <string>

#include "canvas.h"

namespace uigfx {

// Whether a label may name the symbol (the empty one, none, too).
bool isRowSymbol(const std::string& symbol);

// The symbol filling the box in ink with a second colour (none: the ink lightened); the frame counts
// an animation's steps. The empty symbol draws nothing.
void drawRowSymbol(Canvas& c, const std::string& symbol, const peg::PegRectangle& box, peg::PegColour ink,
                   peg::PegColour accent, int32_t frame);

}  // namespace uigfx
