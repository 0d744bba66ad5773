/*
 * Paints one line of text over a filled rectangle, in colours chosen by the selection flag;
 * setText only stores, so new text shows at the next draw.
 */
#include "peg/pegprompt.h"

#include "peg/pegfont.h"
#include "peg/pegkit.h"
#include "peg/pegscreen.h"

namespace peg {

// A null text becomes an empty one, since std::string cannot be built from null.
PegPrompt::PegPrompt(const PegRectangle& rect, const char* text, uint16_t id, uint16_t style, const PegFont* font)
    : PegThing(rect, id, style), text_(text ? text : ""), font_(font ? font : kitFont13()) {}

void PegPrompt::draw() {
    PegScreen* screen = getPegScreen();
    if (!screen) return;
    screen->beginDraw(this);
    const PegColour fill = selected_ ? colours_[kColourTitle] : colours_[kColourFill];
    const PegColour ink = selected_ ? colours_[kColourHighlight] : colours_[kColourText];
    screen->rectangle(this, real_, {fill, fill, kFillPlain}, 0);
    const int32_t w = screen->textWidth(text_.c_str(), font_);
    const int32_t h = screen->textHeight(text_.c_str(), font_);
    // Centred, a text 40 wide in a prompt 100 wide starts 30 in; a wider text starts left of the
    // prompt.
    const int32_t x = style_ == kStylePromptRight ? real_.left + (real_.width() - w) / 2 : real_.left + 2;
    const int32_t y = real_.top + (real_.height() - h) / 2;
    screen->drawText(this, {clampToInt16(int64_t{x}), clampToInt16(int64_t{y})}, text_.c_str(), {ink, fill, kFillNone},
                     font_, -1);
    screen->endDraw();
}

void PegPrompt::setText(const char* text) { text_ = text ? text : ""; }

}  // namespace peg
