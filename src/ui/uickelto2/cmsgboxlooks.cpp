/*
 * Fills in the visual aspects of message box widgets, one visual state at a time. The basic
 * setters each fetch the aspect of a state and write their own part of it, so several can be
 * stacked on the same widget and state. The looks for whole widgets further down are built from
 * these setters, and nothing is kept here between calls.
 */
#include "uickelto2/cmsgboxlooks.h"

#include <cstring>

#include "uif/cuifbitmapdescriptor.h"
#include "uif/cuifloadablebitmapprovider.h"
#include "uif/cuiftextdescriptor.h"
#include "uif/cuifvisuallook.h"
#include "uif/cuifwidget.h"
#include "uif/iuiffontprovider.h"

namespace UICKelto2 {

UIF::CUIFLoadableBitmapProvider* CMsgBoxLooks::bitmap(const char* name) {
    UIF::CUIFLoadableBitmapProvider* provider = UIF::getStreamedBitmap(name);
    // The comparison reads the name, so it must not be null; icon() tests for that before it calls
    // here.
    if (std::strcmp(name, "SWGBACKGROUND") != 0) provider->setTransparentColor(255, 255, 255);
    return provider;
}

void CMsgBoxLooks::frame(UIF::CUIFWidget* widget, int32_t state, int32_t kind) {
    widget->visualAspect(state)->frameKind() = kind;
}

void CMsgBoxLooks::background(UIF::CUIFWidget* widget, int32_t state, const char* name,
                              const UIF::CUIFAlignment& placement) {
    UIF::CUIFVisualAspect* aspect = widget->visualAspect(state);
    // Frame kind 1 goes with the bitmap, so no separate frame() call is needed; a kind set earlier
    // for this state is overwritten.
    aspect->frameKind() = 1;
    aspect->bitmap()->setBitmap(bitmap(name), placement);
}

void CMsgBoxLooks::icon(UIF::CUIFWidget* widget, int32_t state, const char* name, const UIF::CUIFAlignment& placement) {
    UIF::CUIFVisualAspect* aspect = widget->visualAspect(state);
    aspect->frameKind() = 1;
    aspect->icon()->setBitmap(name ? bitmap(name) : nullptr, placement);
}

void CMsgBoxLooks::text(UIF::CUIFWidget* widget, int32_t state, UIF::IUIFTextProvider* provider, int32_t font,
                        const UIF::CUIFColor& colour, const UIF::CUIFAlignment& placement) {
    widget->visualAspect(state)->text()->set(provider, placement, colour, UIF::getFont(font));
}

void CMsgBoxLooks::caption(UIF::CUIFWidget* widget, int32_t state, int32_t font, const UIF::CUIFColor& colour,
                           const UIF::CUIFAlignment& placement) {
    // The provider stays null: font, colour and placement are set here, the words are not.
    widget->visualAspect(state)->caption()->set(nullptr, placement, colour, UIF::getFont(font));
}

void CMsgBoxLooks::plain(UIF::CUIFWidget* widget) { frame(widget, kNormal); }

void CMsgBoxLooks::root(UIF::CUIFWidget* widget) {
    frame(widget, kNormal);
    caption(widget, kNormal, 3, rgb(0, 0, 0), centred());
    background(widget, kNormal, "SWGBACKGROUND");
}

void CMsgBoxLooks::closeButton(UIF::CUIFWidget* widget) {
    background(widget, kNormal, "BUTTONPANELCLOSENORMAL");
    frame(widget, kActive);
    // State 4 carries two pictures: a background with a placement of its own and a centred icon.
    background(widget, 4, "BACK", UIF::CUIFAlignment(1, 0, 0, 0, 1));
    icon(widget, 4, "I_SMALL_ALERT");
    background(widget, kPressed, "BUTTONPANELCLOSEPRESSED");
}

void CMsgBoxLooks::bigConfirm(UIF::CUIFWidget* widget) {
    pressable(widget, "BUTTONPANELCONFIRMATIONBIGNORMAL", "BUTTONPANELCONFIRMATIONBIGPRESSED", false, true);
    // pressable() is told to leave kActive out, since it would put the pressed bitmap there; the
    // active state shows the normal one instead.
    background(widget, kActive, "BUTTONPANELCONFIRMATIONBIGNORMAL");
}

void CMsgBoxLooks::paging(UIF::CUIFWidget* widget, bool forward) {
    icon(widget, kNormal, forward ? "BUTTONPANELPAGINGNEXTNORMAL" : "BUTTONPANELPAGINGPREVNORMAL");
    icon(widget, kDisabled, forward ? "BUTTONPANELPAGINGNEXTDISABLED" : "BUTTONPANELPAGINGPREVDISABLED");
    icon(widget, kPressed, forward ? "BUTTONPANELPAGINGNEXTPRESSED" : "BUTTONPANELPAGINGPREVPRESSED");
}

void CMsgBoxLooks::pressable(UIF::CUIFWidget* widget, const char* normal, const char* pressed, bool active, bool held) {
    background(widget, kNormal, normal);
    if (active) background(widget, kActive, pressed);
    if (held) background(widget, kPressed, pressed);
}

}  // namespace UICKelto2
