/*
 * Builds a raised-frame dialog; the constructor without a rectangle delegates with a default one,
 * and the notification target is merely stored.
 */
#include "peg/pegdialog.h"

namespace peg {

PegDialog::PegDialog(const char* title, PegThing* notify, uint16_t style)
    : PegDialog(PegRectangle{}, title, notify, style) {}

PegDialog::PegDialog(const PegRectangle& rect, const char* title, PegThing* notify, uint16_t style)
    : PegDecoratedWindow(rect, kFrameRaised), notify_(notify) {
    type_ = kTypeDialog;
    style_ = style;
    setTitle(title);
}

}  // namespace peg
