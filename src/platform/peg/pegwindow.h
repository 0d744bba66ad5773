#pragma once
// A window: a thing with a frame that fills its area and can run modally.
#include <cstdint>

#include "peg/pegthing.h"

namespace peg {

class PegWindow : public PegThing {
public:
    explicit PegWindow(const PegRectangle& rect = {}, uint8_t frameStyle = kFrameThin);

    // Close (6) ends the window's modal run with the data word as result, or destroys a window
    // that does not run modally (later, through kMsgDestroy).
    int32_t message(const PegMessage& message) override;
    void draw() override;
    void initClient() override;

    // Adds the window to the presentation manager when it has no parent and runs it modally
    // until it is closed or destroyed; a window that is still there afterwards is destroyed.
    // Answers the close message's data word, or 0.
    virtual int32_t execute();

    // The window draw: the fill of the client area and the frame.
    void drawFrame(bool fill = true);

    uint8_t frameStyle() const { return frameStyle_; }
    void setFrameStyle(uint8_t style);
    int32_t frameWidth() const;

private:
    uint8_t frameStyle_;
};

}  // namespace peg
