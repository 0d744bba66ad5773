#pragma once
// The small windows' look building blocks: named bitmaps shared per name (white
// transparent unless opaque) and the parts of a widget's look for one state.
#include <cstdint>

namespace UIF {
class CUIFVisualAspect;
class CUIFWidget;
class IUIFBitmapProvider;
}  // namespace UIF

namespace UICKelto2 {

struct Rgb {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
};

// Placement: horizontal (0 left, 1 centre, 2 right), x offset, vertical (0 top, 1 centre, 2 bottom), y offset, clip.
struct Place {
    int32_t horizontal = 1;
    int32_t xOffset = 0;
    int32_t vertical = 1;
    int32_t yOffset = 0;
    int32_t clip = 0;
};

inline constexpr uint16_t kContainer = 0x8000;
// The machine screen.
inline constexpr int16_t kScreenWidth = 800;
inline constexpr int16_t kScreenHeight = 480;
inline constexpr Rgb kBlack{0, 0, 0};

// One provider per name for the whole run.
UIF::IUIFBitmapProvider* namedBitmap(const char* name, bool opaque = false);

// The widget's look for the state with its frame kind.
UIF::CUIFVisualAspect* look(UIF::CUIFWidget* widget, int32_t state, int32_t frameKind);
void fill(UIF::CUIFVisualAspect* aspect, Rgb colour);
void frameColour(UIF::CUIFVisualAspect* aspect, Rgb colour);
void background(UIF::CUIFVisualAspect* aspect, const char* name, Place place = {}, bool opaque = false);
void icon(UIF::CUIFVisualAspect* aspect, const char* name, Place place = {}, bool opaque = false);
// A fixed text.
void text(UIF::CUIFVisualAspect* aspect, const char* text, int32_t font, Rgb colour, Place place);
// The bound model's text.
void caption(UIF::CUIFVisualAspect* aspect, int32_t font, Rgb colour, Place place);
// The bound model's label.
void label(UIF::CUIFVisualAspect* aspect, int32_t font, Rgb colour, Place place);

}  // namespace UICKelto2
