#pragma once
// The fabrics of the sewing advice, each drawn as a swatch of its structure.
#include <string>

#include "canvas.h"

namespace uigfx {

// Whether the kind is one of the fabrics: woven-light, woven-medium, woven-heavy, twill, knit-light,
// knit-medium, knit-heavy, fur, towelling, pile, leather, lace.
bool isFabric(const std::string& kind);

// The fabric's swatch filling the box.
void drawFabric(Canvas& c, const std::string& kind, const peg::PegRectangle& box, peg::PegColour ink,
                peg::PegColour accent);

}  // namespace uigfx
