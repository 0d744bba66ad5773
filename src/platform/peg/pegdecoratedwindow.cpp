/*
 * Draws a framed window with a title bar and keeps its client area below that bar. An empty title
 * means no bar, so setTitle() recomputes the client area at once, and drawTitle() makes the same
 * test.
 */
#include "peg/pegdecoratedwindow.h"

#include "peg/pegkit.h"
#include "peg/pegscreen.h"

namespace peg {

PegDecoratedWindow::PegDecoratedWindow(const PegRectangle& rect, uint8_t frameStyle) : PegWindow(rect, frameStyle) {
    type_ = kTypeDecoratedWindow;
    colours_[kColourText] = 0xFFFFFF;
}

void PegDecoratedWindow::setTitle(const char* title) {
    title_ = title ? title : "";
    initClient();
}

void PegDecoratedWindow::initClient() {
    PegWindow::initClient();
    // Added to the top the base call leaves, so that call must come first; the sum is clamped to
    // 16 bits.
    if (!title_.empty()) client_.top = clampToInt16(int64_t{client_.top} + kTitleHeight);
}

void PegDecoratedWindow::draw() {
    PegScreen* screen = getPegScreen();
    if (!screen) return;
    screen->beginDraw(this);
    drawFrame(true);
    drawTitle();
    drawChildren();
    screen->endDraw();
}

void PegDecoratedWindow::drawTitle() {
    if (title_.empty()) return;
    PegScreen* screen = getPegScreen();
    const int32_t w = frameWidth();
    // With frame width 1 and a top of 0 the bar spans rows 1 to 20.
    const PegRectangle bar =
        PegRectangle::of(real_.left + w, real_.top + w, real_.right - w, real_.top + w + kTitleHeight - 1);
    screen->rectangle(this, bar, {colours_[kColourTitle], colours_[kColourTitle], kFillPlain}, 0);
    screen->drawText(this, PegPoint::of(bar.left + 4, bar.top + 2), title_.c_str(),
                     {colours_[kColourText], 0, kFillNone}, nullptr, -1);
}

}  // namespace peg
