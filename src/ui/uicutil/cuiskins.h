#pragma once
// Skins: a GUI style value packs the theme (the skin archive "ui_skin_<n>.zip") times 100 and the
// wallpaper texture of that skin.
#include <cstdint>

namespace UICUtil {

class CUISkins {
public:
    // style / 100 and style % 100, each 1 when 0 or below.
    static int32_t themeFromStyle(int32_t style);
    static int32_t textureFromStyle(int32_t style);
    // The current style with the theme or the texture replaced; 1 while the style has no value.
    static int32_t styleWithTheme(int32_t theme);
    static int32_t styleWithTexture(int32_t texture);
};

}  // namespace UICUtil
