#pragma once
// A push button with a text: pressed while the pointer is held on it, a release over it sends
// the click signal to its parent. Style 0x808A is the small button of one or two characters.
#include <cstdint>
#include <string>

#include "peg/pegthing.h"

namespace peg {

struct PegFont;

class PegTextButton : public PegThing {
public:
    PegTextButton(const PegRectangle& rect, const char* text, uint16_t id, uint16_t style = kStyleTextButton);

    int32_t message(const PegMessage& message) override;
    void draw() override;

    void setText(const char* text) { text_ = text ? text : ""; }
    const char* text() const { return text_.c_str(); }
    bool isPressed() const { return pressed_; }

private:
    std::string text_;
    const PegFont* font_;
    bool pressed_ = false;
};

}  // namespace peg
