#pragma once
// The pictures drawn as their manifest rows say (drawing "own", or no meaning): panels, buttons in
// their five looks, icons and animations from the row's symbol and text, wallpapers and targets.
#include <cstdint>
#include <string>

#include "picture.h"

namespace uigfx {

// Whether the label names a wallpaper's pattern: stripes, checks, dots, grid.
bool isPattern(const std::string& label);

Image drawPanel(const Picture& p);
// The button's face in one of its looks (kButtonVariants).
Image drawButton(const Picture& p, const std::string& variant);
// An icon, or a frame of an animation.
Image drawIcon(const Picture& p, int32_t frame);
Image drawWallpaper(const Picture& p);
Image drawTarget(const Picture& p);

}  // namespace uigfx
