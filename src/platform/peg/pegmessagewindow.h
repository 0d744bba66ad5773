#pragma once
// The kit's message window: a title, a text, a style value, no icon and one OK button; it is
// centred on the presentation manager and run modally with execute().
#include <cstdint>
#include <string>

#include "peg/pegdecoratedwindow.h"

namespace peg {

class PegMessageWindow : public PegDecoratedWindow {
public:
    PegMessageWindow(const char* title, const char* text, uint16_t style);

    void draw() override;

    const std::string& text() const { return text_; }
    uint16_t messageStyle() const { return messageStyle_; }
    PegThing* okButton() const { return ok_; }

    static constexpr uint16_t kOkId = 1;  // the result of a run ended by the OK button
    static constexpr int32_t kWidth = 320;
    static constexpr int32_t kHeight = 140;

private:
    // The OK button: a press captures the pointer, a release over it closes the window.
    class Button : public PegThing {
    public:
        explicit Button(const PegRectangle& rect);
        int32_t message(const PegMessage& message) override;
        void draw() override;

    private:
        bool pressed_ = false;
    };

    std::string text_;
    uint16_t messageStyle_;
    Button* ok_;
};

}  // namespace peg
