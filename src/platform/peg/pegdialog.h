#pragma once
// A dialog: a decorated window with an optional notification target, run modally or shown.
#include <cstdint>

#include "peg/pegdecoratedwindow.h"

namespace peg {

class PegDialog : public PegDecoratedWindow {
public:
    PegDialog(const char* title, PegThing* notify, uint16_t style);
    PegDialog(const PegRectangle& rect, const char* title, PegThing* notify, uint16_t style);

    PegThing* notifyTarget() const { return notify_; }

private:
    PegThing* notify_;
};

}  // namespace peg
