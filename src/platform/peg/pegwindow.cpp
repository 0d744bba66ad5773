/*
 * Draws a framed window and runs it modally or closes it through messages. The frame style sets
 * the frame width, from which initClient() derives the client area that drawFrame() fills. A close
 * message first tries to end a modal run of the window and otherwise queues its destruction.
 */
#include "peg/pegwindow.h"

#include "peg/pegkit.h"
#include "peg/pegmessagequeue.h"
#include "peg/pegpresentationmanager.h"
#include "peg/pegscreen.h"

namespace peg {

PegWindow::PegWindow(const PegRectangle& rect, uint8_t frameStyle) : PegThing(rect), frameStyle_(frameStyle) {
    type_ = kTypeWindow;
    colours_[kColourFill] = 0xC0C0C0;
    // Needs frameStyle_ set; the base constructor cannot reach this class's override, so the
    // client area is worked out here.
    initClient();
}

int32_t PegWindow::message(const PegMessage& message) {
    if (message.type != kMsgClose) return PegThing::message(message);
    PegPresentationManager* manager = getPresentationManager();
    // When the manager ends a run for this window, no destroy message is queued; execute() then
    // does the destroying.
    if (manager && manager->endRun(this, static_cast<int32_t>(message.data))) return 0;
    // Queued instead of destroyed at once, because this handler is still running on the object.
    if (PegMessageQueue* queue = getPegMessageQueue()) {
        PegMessage destroy;
        destroy.type = kMsgDestroy;
        destroy.target = this;
        queue->push(destroy);
    }
    return 0;
}

void PegWindow::draw() {
    PegScreen* screen = getPegScreen();
    if (!screen) return;
    screen->beginDraw(this);
    drawFrame(true);
    drawChildren();
    screen->endDraw();
}

void PegWindow::setFrameStyle(uint8_t style) {
    frameStyle_ = style;
    // The frame width may have changed, so the client area must follow; nothing is redrawn here.
    initClient();
}

int32_t PegWindow::frameWidth() const {
    switch (frameStyle_) {
        case kFrameThin:
            return 1;
        case kFrameRaised:
            return 2;
        default:
            return 0;
    }
}

void PegWindow::initClient() {
    const int32_t w = frameWidth();
    client_ = PegRectangle::of(real_.left + w, real_.top + w, real_.right - w, real_.bottom - w);
}

void PegWindow::drawFrame(bool fill) {
    PegScreen* screen = getPegScreen();
    if (!screen) return;
    if (fill) screen->rectangle(this, client_, {colours_[kColourFill], colours_[kColourFill], kFillPlain}, 0);
    const PegRectangle& r = real_;
    switch (frameStyle_) {
        case kFrameThin:
            screen->rectangle(this, r, {colours_[kColourFrame], 0, kFillNone}, 1);
            break;
        case kFrameRaised: {
            const PegColourSet light{colours_[kColourHighlight], 0, kFillNone};
            const PegColourSet dark{colours_[kColourFrame], 0, kFillNone};
            screen->line(this, r.left, r.top, r.right - 1, r.top, light, 2);
            screen->line(this, r.left, r.top, r.left, r.bottom - 1, light, 2);
            // The inner dark lines are shorter, which slants the corners: for a window from 0 to
            // 99, row 99 runs from x 1 to 99 and row 98 from 2 to 98.
            screen->line(this, r.left + 1, r.bottom, r.right, r.bottom, dark, 1);
            screen->line(this, r.right, r.top + 1, r.right, r.bottom, dark, 1);
            screen->line(this, r.left + 2, r.bottom - 1, r.right - 1, r.bottom - 1, dark, 1);
            screen->line(this, r.right - 1, r.top + 2, r.right - 1, r.bottom - 1, dark, 1);
            break;
        }
        default:
            break;
    }
}

int32_t PegWindow::execute() {
    PegPresentationManager* manager = getPresentationManager();
    if (!manager) return 0;
    if (!parent()) manager->add(this, true);
    bool gone = false;
    const int32_t result = manager->runModal(this, &gone);
    // The window is deleted here unless it went during the run, so it must be allocated with new
    // and callers must not use it after execute() has run it.
    if (!gone) PegThing::destroy(this);
    return result;
}

}  // namespace peg
