#pragma once
// A one-line text field. With the editable style (0xA108 has bit 0x0100) a pointer press makes it
// the input focus and keys edit its text: printable characters are appended (up to the length
// limit; 0 is no limit), backspace (8) removes the last one; each edit sends the text-edit signal.
#include <cstdint>
#include <string>

#include "peg/pegthing.h"

namespace peg {

struct PegFont;

class PegString : public PegThing {
public:
    static constexpr uint16_t kStyleEditable = 0x0100;
    static constexpr uint32_t kKeyBackspace = 8;

    PegString(const PegRectangle& rect, const char* text, uint16_t id, uint16_t style = kStyleEditString,
              uint32_t maxLength = 0);

    int32_t message(const PegMessage& message) override;
    void draw() override;

    void setText(const char* text);
    const char* text() const { return text_.c_str(); }
    bool isEditable() const { return (style_ & kStyleEditable) != 0; }

private:
    std::string text_;
    uint32_t maxLength_;
    const PegFont* font_;
};

}  // namespace peg
