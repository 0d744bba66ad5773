#include "uickelto2/uikelto2looks.h"

#include "uif/cuifalignment.h"
#include "uif/cuifbitmapdescriptor.h"
#include "uif/cuifcolor.h"
#include "uif/cuifloadablebitmapprovider.h"
#include "uif/cuifsimpletextprovider.h"
#include "uif/cuiftextdescriptor.h"
#include "uif/cuifvisuallook.h"
#include "uif/cuifwidget.h"
#include "uif/iuiffontprovider.h"

namespace UICKelto2 {

namespace {
UIF::CUIFAlignment alignment(Place place) {
    return UIF::CUIFAlignment(place.horizontal, place.xOffset, place.vertical, place.yOffset, place.clip);
}

UIF::CUIFColor colour(Rgb rgb) { return UIF::CUIFColor(rgb.red, rgb.green, rgb.blue, 0); }
}  // namespace

UIF::IUIFBitmapProvider* namedBitmap(const char* name, bool opaque) {
    // The framework's one provider of the name, shared by every user.
    UIF::CUIFLoadableBitmapProvider* provider = UIF::getStreamedBitmap(name);
    if (!opaque) provider->setTransparentColor(255, 255, 255);
    return provider;
}

UIF::CUIFVisualAspect* look(UIF::CUIFWidget* widget, int32_t state, int32_t frameKind) {
    UIF::CUIFVisualAspect* aspect = widget->visualAspect(state);
    aspect->frameKind() = frameKind;
    return aspect;
}

void fill(UIF::CUIFVisualAspect* aspect, Rgb rgb) { aspect->fillColor() = colour(rgb); }

void frameColour(UIF::CUIFVisualAspect* aspect, Rgb rgb) { aspect->frameColor() = colour(rgb); }

void background(UIF::CUIFVisualAspect* aspect, const char* name, Place place, bool opaque) {
    aspect->bitmap()->setBitmap(namedBitmap(name, opaque), alignment(place));
}

void icon(UIF::CUIFVisualAspect* aspect, const char* name, Place place, bool opaque) {
    aspect->icon()->setBitmap(namedBitmap(name, opaque), alignment(place));
}

void text(UIF::CUIFVisualAspect* aspect, const char* value, int32_t font, Rgb rgb, Place place) {
    aspect->text()->set(new UIF::CUIFSimpleTextProvider(value, false), alignment(place), colour(rgb),
                        UIF::getFont(font));
}

void caption(UIF::CUIFVisualAspect* aspect, int32_t font, Rgb rgb, Place place) {
    aspect->caption()->set(nullptr, alignment(place), colour(rgb), UIF::getFont(font));
}

void label(UIF::CUIFVisualAspect* aspect, int32_t font, Rgb rgb, Place place) {
    aspect->text()->set(nullptr, alignment(place), colour(rgb), UIF::getFont(font));
}

}  // namespace UICKelto2
