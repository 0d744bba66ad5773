#pragma once
// The UI's named pictures: the manifests that list them, the meaning table that says how each is
// drawn, and their drawing with the kit's own primitives and fonts. Shared by the generator and
// the tests that decode what it wrote.
#include <vector>

#include "drawingword.h"
#include "manifest.h"
#include "meanings.h"
#include "packing.h"
#include "picture.h"
#include "placing.h"
#include "states.h"

namespace uigfx {

// The images of a picture: one per button variant, one per frame of an animation, else one;
// then each of its files drawn for another room.
std::vector<Image> drawPicture(const Picture& picture);

}  // namespace uigfx
