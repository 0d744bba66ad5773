#pragma once
// A picture drawn as its meaning says, in its normal state.
#include <string>

#include "drawingword.h"
#include "picture.h"

namespace uigfx {

// The picture as the drawing says: a face (panels and buttons; a large one as a background) or
// none (icons, on the transparent white), and on it the icon set's glyph, the machine's symbol, the
// text or what else the drawing's word names. The image takes the name given.
Image drawMeant(const Picture& p, const Drawing& drawing, const std::string& name);

}  // namespace uigfx
