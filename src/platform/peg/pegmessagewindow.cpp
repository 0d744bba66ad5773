/*
 * Shows a text and an OK button, and turns a full press of that button into a close message. The
 * constructor lays the button out in the client area and centres the window if a presentation
 * manager is installed. The button does not close the window directly: it queues kMsgClose for its
 * parent, so its own handler returns before the message is taken from the queue.
 */
#include "peg/pegmessagewindow.h"

#include "peg/pegkit.h"
#include "peg/pegmessagequeue.h"
#include "peg/pegpresentationmanager.h"
#include "peg/pegscreen.h"

namespace peg {

PegMessageWindow::PegMessageWindow(const char* title, const char* text, uint16_t style)
    : PegDecoratedWindow(PegRectangle::sized(0, 0, kWidth, kHeight), kFrameRaised),
      text_(text ? text : ""),
      messageStyle_(style) {
    type_ = kTypeMessageWindow;
    setTitle(title);
    // The button is centred across the client area: a client width of 300 puts it (300 - 80) / 2 =
    // 110 pixels from the left.
    ok_ = new Button(PegRectangle::sized(client_.left + (client_.width() - 80) / 2, client_.bottom - 36, 80, 28));
    add(ok_, false);
    if (PegPresentationManager* manager = getPresentationManager()) manager->centre(this);
}

void PegMessageWindow::draw() {
    PegScreen* screen = getPegScreen();
    if (!screen) return;
    screen->beginDraw(this);
    drawFrame(true);
    drawTitle();
    screen->drawText(this, PegPoint::of(client_.left + 8, client_.top + 8), text_.c_str(),
                     {colours_[kColourFrame], 0, kFillNone}, nullptr, -1);
    drawChildren();
    screen->endDraw();
}

PegMessageWindow::Button::Button(const PegRectangle& rect) : PegThing(rect, kOkId) {}

int32_t PegMessageWindow::Button::message(const PegMessage& message) {
    switch (message.type) {
        case kMsgPointerDown:
            pressed_ = true;
            capturePointer();
            return 0;
        case kMsgPointerUp:
        case kMsgPressEnd:
            // A release whose press did not start on this button is ignored.
            if (!pressed_) return 0;
            // Cleared before the capture is given up, so a release or press end that reached this
            // method meanwhile would stop at the test above.
            pressed_ = false;
            while (hasStatus(kStatusHasCapture)) releasePointer();
            // Only a pointer release inside the clip closes the window. Dragging off the button
            // before letting go, or a kMsgPressEnd, just ends the press.
            if (message.type == kMsgPointerUp && clip_.contains(message.point) && parent()) {
                PegMessage close;
                close.type = kMsgClose;
                close.target = parent();
                close.source = this;
                // The button's id, kOkId, travels as the data word and tells the receiver which
                // control asked for the close.
                close.data = id();
                if (PegMessageQueue* queue = getPegMessageQueue()) queue->push(close);
            }
            return 0;
        default:
            return PegThing::message(message);
    }
}

void PegMessageWindow::Button::draw() {
    PegScreen* screen = getPegScreen();
    if (!screen) return;
    screen->beginDraw(this);
    screen->rectangle(this, real_, {0x000000, 0xC0C0C0, kFillPlain}, 1);
    screen->drawText(this, PegPoint::of(real_.left + 30, real_.top + 6), "OK", {0x000000, 0, kFillNone}, nullptr, -1);
    screen->endDraw();
}

}  // namespace peg
