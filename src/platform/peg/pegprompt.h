#pragma once
// A line of text: the standard control for labels and list entries. Style 0xA021 centres the
// text horizontally, the others align it left; a prompt in a list shows the list's selection.
// It takes no input: a pointer press goes on to its parent, as in every thing of the kit.
#include <cstdint>
#include <string>

#include "peg/pegthing.h"

namespace peg {

struct PegFont;

class PegPrompt : public PegThing {
public:
    PegPrompt(const PegRectangle& rect, const char* text, uint16_t id = 0, uint16_t style = kStylePrompt,
              const PegFont* font = nullptr);

    void draw() override;

    void setText(const char* text);
    const char* text() const { return text_.c_str(); }
    const PegFont* font() const { return font_; }
    void setFont(const PegFont* font) { font_ = font; }
    void setSelected(bool selected) { selected_ = selected; }
    bool isSelected() const { return selected_; }

private:
    std::string text_;
    const PegFont* font_;
    bool selected_ = false;
};

}  // namespace peg
