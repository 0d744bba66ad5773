/*
 * Keeps a string that key messages edit at its end and paints it in a framed box. An accepted key
 * changes the text first, then redraws, then signals, so a parent handling the signal already
 * reads the new text. A key that changes nothing returns before both steps.
 */
#include "peg/pegstring.h"

#include "peg/pegfont.h"
#include "peg/pegkit.h"
#include "peg/pegscreen.h"

namespace peg {

PegString::PegString(const PegRectangle& rect, const char* text, uint16_t id, uint16_t style, uint32_t maxLength)
    : PegThing(rect, id, style), text_(text ? text : ""), maxLength_(maxLength), font_(kitFont16()) {
    colours_[kColourFill] = 0xFFFFFF;
    signalMask_ = signalBit(kSignalTextEdit);
}

int32_t PegString::message(const PegMessage& message) {
    switch (message.type) {
        case kMsgPointerDown:
            return 0;  // the presentation manager made it the input focus
        case kMsgKeyDown: {
            if (!isEditable()) return 0;
            const uint32_t key = message.data;
            if (key == kKeyBackspace) {
                if (text_.empty()) return 0;
                text_.pop_back();
            } else if (key >= 0x20 && key < 0x7F) {
                // The limit counts bytes: with a limit of 4 and "abcd" held, a fifth key is
                // dropped without redraw or signal.
                if (maxLength_ != 0 && text_.size() >= maxLength_) return 0;
                text_.push_back(static_cast<char>(key));
            } else {
                return 0;
            }
            redraw();
            checkSendSignal(kSignalTextEdit);
            return 0;
        }
        default:
            return PegThing::message(message);
    }
}

void PegString::draw() {
    PegScreen* screen = getPegScreen();
    if (!screen) return;
    screen->beginDraw(this);
    screen->rectangle(this, real_, {colours_[kColourFrame], colours_[kColourFill], kFillPlain}, 1);
    const int32_t h = screen->textHeight(text_.c_str(), font_);
    // Centres the text vertically: a height of 20 and a text height of 16 put it 2 below the top.
    const int32_t y = real_.top + (real_.height() - h) / 2;
    screen->drawText(this, {clampToInt16(int64_t{real_.left + 3}), clampToInt16(int64_t{y})}, text_.c_str(),
                     {colours_[kColourText], colours_[kColourFill], kFillNone}, font_, -1);
    screen->endDraw();
}

// Null empties the text and an overlong one loses its tail; neither redraw nor signal follows, so
// the caller redraws.
void PegString::setText(const char* text) {
    text_ = text ? text : "";
    if (maxLength_ != 0 && text_.size() > maxLength_) text_.resize(maxLength_);
}

}  // namespace peg
