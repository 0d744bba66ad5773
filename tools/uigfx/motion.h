#pragma once
// An animation drawn as its motion says: what the user does, the machine's symbol moving its way
// over the frames, turning or blinking, beside the symbol of the part it meets.
#include <cstdint>

#include "drawingword.h"
#include "picture.h"

namespace uigfx {

// One frame of the animation, on a face of its own: the symbols in the middle, the still one at the
// left; the way's arrow in the accent down the right (up, down, to the middle) or along the bottom
// (left, right); a turning arrow round a turning symbol; a blinking symbol in the accent every
// other frame.
Image drawMotion(const Picture& p, const word::Motion& motion, int32_t frame);

}  // namespace uigfx
