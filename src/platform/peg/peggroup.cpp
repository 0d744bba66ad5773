/*
 * Draws a frame with its title set into the top edge and relays signal messages upward. Message
 * types from kMsgFirstSignal up to, but not including, kMsgDestroy go to the parent's message
 * method, whose answer is returned; other types, and signals while there is no parent, fall to
 * PegThing. Drawing runs between beginDraw and endDraw, with the children painted last.
 */
#include "peg/peggroup.h"

#include "peg/pegfont.h"
#include "peg/pegkit.h"
#include "peg/pegscreen.h"

namespace peg {

PegGroup::PegGroup(const PegRectangle& rect, const char* title, uint16_t id, uint16_t style)
    : PegThing(rect, id, style), title_(title ? title : ""), font_(kitFont13()) {}

int32_t PegGroup::message(const PegMessage& message) {
    if (message.type >= kMsgFirstSignal && message.type < kMsgDestroy && parent()) {
        PegMessage passed = message;
        passed.target = parent();
        return parent()->message(passed);
    }
    return PegThing::message(message);
}

void PegGroup::draw() {
    PegScreen* screen = getPegScreen();
    if (!screen) return;
    screen->beginDraw(this);
    const int32_t h = screen->textHeight(title_.c_str(), font_);
    const int32_t w = screen->textWidth(title_.c_str(), font_);
    const PegColourSet frame{colours_[kColourFrame], 0, kFillNone};
    // The top edge sits half a text height down, so it runs through the middle of the title: with
    // h = 12 it starts at real_.top + 6.
    const PegRectangle box = PegRectangle::of(real_.left, real_.top + h / 2, real_.right, real_.bottom);
    screen->rectangle(this, box, frame, 1);
    const PegRectangle label = PegRectangle::of(real_.left + 6, real_.top, real_.left + 10 + w, real_.top + h);
    // Painted after the frame, this borderless box wipes a gap in the top edge for the title. The
    // text starts 2 pixels inside it.
    screen->rectangle(this, label, {colours_[kColourFill], colours_[kColourFill], kFillPlain}, 0);
    screen->drawText(this, {clampToInt16(int64_t{real_.left + 8}), real_.top}, title_.c_str(),
                     {colours_[kColourText], colours_[kColourFill], kFillNone}, font_, -1);
    drawChildren();
    screen->endDraw();
}

}  // namespace peg
