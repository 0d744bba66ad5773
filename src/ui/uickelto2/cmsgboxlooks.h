#pragma once
// The looks of the message box screen: per visual state a frame kind, a centred background or
// icon bitmap (shared by name, white transparent except the wallpaper background), a text or
// caption with font, colour and placement; the shared looks of several cards.
#include <cstdint>

#include "uif/cuifalignment.h"
#include "uif/cuifcolor.h"

namespace UIF {
class CUIFWidget;
class IUIFTextProvider;
class CUIFLoadableBitmapProvider;
}  // namespace UIF

namespace UICKelto2 {

class CMsgBoxLooks {
public:
    static constexpr uint16_t kContainer = 0x8000;
    enum : int32_t { kNormal = 0, kDisabled = 1, kActive = 2, kPressed = 6 };

    static UIF::CUIFAlignment centred() { return UIF::CUIFAlignment(1, 0, 1, 0, 0); }
    static UIF::CUIFColor rgb(uint8_t r, uint8_t g, uint8_t b, uint8_t alpha = 0) {
        return UIF::CUIFColor(r, g, b, alpha);
    }

    // The shared provider of the name; white is transparent unless it is the wallpaper.
    static UIF::CUIFLoadableBitmapProvider* bitmap(const char* name);

    static void frame(UIF::CUIFWidget* widget, int32_t state, int32_t kind = 1);
    static void background(UIF::CUIFWidget* widget, int32_t state, const char* name,
                           const UIF::CUIFAlignment& placement = centred());
    // A null name leaves the icon without a bitmap of its own: it shows the model's picture.
    static void icon(UIF::CUIFWidget* widget, int32_t state, const char* name,
                     const UIF::CUIFAlignment& placement = centred());
    static void text(UIF::CUIFWidget* widget, int32_t state, UIF::IUIFTextProvider* provider, int32_t font,
                     const UIF::CUIFColor& colour, const UIF::CUIFAlignment& placement);
    static void caption(UIF::CUIFWidget* widget, int32_t state, int32_t font, const UIF::CUIFColor& colour,
                        const UIF::CUIFAlignment& placement);

    // Frame kind 1 in state 0, nothing else.
    static void plain(UIF::CUIFWidget* widget);
    static void root(UIF::CUIFWidget* widget);
    static void closeButton(UIF::CUIFWidget* widget);
    static void bigConfirm(UIF::CUIFWidget* widget);
    // The paging buttons' icons: normal, disabled (a copy of normal) and pressed.
    static void paging(UIF::CUIFWidget* widget, bool forward);
    // Background bitmaps: normal in state 0, the pressed one in the given states.
    static void pressable(UIF::CUIFWidget* widget, const char* normal, const char* pressed, bool active, bool held);
};

}  // namespace UICKelto2
