/*
 * Turns a pointer press and release into a click signal and paints a bevelled box with centred
 * text. The pressed flag ties the two together: the message handler sets it with the pointer
 * capture and clears it with the release, and drawing reads it to choose the look. Each change of
 * the flag is followed by a redraw.
 */
#include "peg/pegtextbutton.h"

#include "peg/pegfont.h"
#include "peg/pegkit.h"
#include "peg/pegscreen.h"

namespace peg {

PegTextButton::PegTextButton(const PegRectangle& rect, const char* text, uint16_t id, uint16_t style)
    : PegThing(rect, id, style),
      text_(text ? text : ""),
      font_(style == kStyleTextButtonSmall ? kitFont16() : kitFont13()) {
    status_ |= kStatusClickable;
    signalMask_ = signalBit(kSignalClick);
}

int32_t PegTextButton::message(const PegMessage& message) {
    switch (message.type) {
        case kMsgPointerDown:
            // A repeated press must not capture again: captures are stacked and a release removes
            // one entry, so a second entry would keep the button as a holder.
            if (!pressed_) {
                pressed_ = true;
                capturePointer();
                redraw();
            }
            return 0;
        case kMsgPointerUp:
            if (pressed_) {
                pressed_ = false;
                releasePointer();
                redraw();
                // Sent last, with the press already undone, because the parent's handler runs
                // inside this call and may destroy the button.
                if (real_.contains(message.point)) checkSendSignal(kSignalClick);
            }
            return 0;
        default:
            return PegThing::message(message);
    }
}

void PegTextButton::draw() {
    PegScreen* screen = getPegScreen();
    if (!screen) return;
    screen->beginDraw(this);
    const PegColour light = colours_[kColourHighlight];
    const PegColour dark = 0x808080;
    screen->rectangle(this, real_, {colours_[kColourFrame], colours_[kColourFill], kFillPlain}, 1);
    const PegRectangle inner = PegRectangle::of(real_.left + 1, real_.top + 1, real_.right - 1, real_.bottom - 1);
    // Swapping the two edge colours while pressed makes the raised box look sunken.
    const PegColourSet upper{pressed_ ? dark : light, 0, kFillNone};
    const PegColourSet lower{pressed_ ? light : dark, 0, kFillNone};
    screen->line(this, inner.left, inner.top, inner.right, inner.top, upper, 1);
    screen->line(this, inner.left, inner.top, inner.left, inner.bottom, upper, 1);
    screen->line(this, inner.left, inner.bottom, inner.right, inner.bottom, lower, 1);
    screen->line(this, inner.right, inner.top, inner.right, inner.bottom, lower, 1);
    const int32_t shift = pressed_ ? 1 : 0;
    const int32_t w = screen->textWidth(text_.c_str(), font_);
    const int32_t h = screen->textHeight(text_.c_str(), font_);
    // A width of 40 and a text width of 25 give an offset of 7, or 8 while pressed.
    const int32_t x = real_.left + (real_.width() - w) / 2 + shift;
    const int32_t y = real_.top + (real_.height() - h) / 2 + shift;
    screen->drawText(this, {clampToInt16(int64_t{x}), clampToInt16(int64_t{y})}, text_.c_str(),
                     {colours_[kColourText], colours_[kColourFill], kFillNone}, font_, -1);
    screen->endDraw();
}

}  // namespace peg
