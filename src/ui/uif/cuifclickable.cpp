/*
 * Turns kit messages into a pressed state, clicks and timed repeats. Pointer down records the
 * point, presses, captures the pointer and may click at once; pointer up gives the capture back,
 * releases, and clicks only if the style left the click for that moment. press() and release()
 * change state and look, while click() sends the signal and performs the click actions. Repeat
 * counter, press point and feedback bitmap are file statics shared by the clickables, so they do
 * not belong to one widget.
 */
#include "uif/cuifclickable.h"

#include "peg/pegkit.h"
#include "peg/pegmessagequeue.h"
#include "uif/cuifloadablebitmapprovider.h"
#include "uif/cuifpresentationmodel.h"
#include "uif/iuifbitmapstreamfactory.h"
#include "uif/uifscreen.h"

namespace UIF {

namespace {

// Zeroed at pointer down and up and raised before each auto-repeat click, so a held press with the
// click-on-press style clicks with 0, then 1, 2 and so on.
int32_t clickRepeatCounter = 0;
peg::PegPoint clickPressPoint;
bool feedbackLookedFor = false;
CUIFLoadableBitmapProvider* feedback = nullptr;

}  // namespace

CUIFClickable::CUIFClickable(int16_t x, int16_t y, int16_t width, int16_t height, uint16_t id, uint16_t style)
    : CUIFWidget(x, y, width, height, id, style) {
    // Added to the caller's style bits, so a clickable clicks at the press unless this style is
    // cleared later; without it the click waits for pointer up.
    setStyle(static_cast<uint16_t>(this->style() | peg::kStyleClickOnPress));
    addStatus(peg::kStatusClickable);
    setSignalMask(peg::signalBit(peg::kSignalClick));
}

CUIFClickable::~CUIFClickable() {
    exchangeObserved(enableModel_, static_cast<CUIFPresentationModel*>(nullptr), static_cast<CUIFModelCB*>(this));
}

int32_t CUIFClickable::repeatCounter() { return clickRepeatCounter; }
peg::PegPoint CUIFClickable::pressPoint() { return clickPressPoint; }
CUIFLoadableBitmapProvider* CUIFClickable::feedbackBitmap() { return feedback; }

void CUIFClickable::resetFeedbackBitmap() {
    feedbackLookedFor = false;
    exchangeRetained(feedback, static_cast<CUIFLoadableBitmapProvider*>(nullptr));
}

void CUIFClickable::setOption(uint32_t bits, bool on) { options_ = on ? options_ | bits : options_ & ~bits; }

void CUIFClickable::setEnableModel(CUIFPresentationModel* model) {
    if (enableModel_ == model) return;
    exchangeObserved(enableModel_, model, static_cast<CUIFModelCB*>(this));
    // A widget without the visible status takes the new model but is not told of a change.
    if (hasStatus(peg::kStatusVisible)) modelChanged();
}

bool CUIFClickable::isEnabled() {
    if (enableModel_ && !enableModel_->isEnabled()) return false;
    if (!CUIFWidget::isEnabled()) return false;
    // With this option isVisible() answers true even when the base widget is invisible; such a
    // widget shows but counts as disabled, so it takes no press or click from pointer or keys.
    return !((options_ & kOptionShownWhenInvisible) && !CUIFWidget::isVisible());
}

bool CUIFClickable::isVisible() { return CUIFWidget::isVisible() || (options_ & kOptionShownWhenInvisible); }

void CUIFClickable::click(int32_t) {
    PegThing* up = parent();
    // The signal needs a visible parent, a nonzero id and the click bit in the mask, and goes out
    // before the actions; the actions run without any of these.
    if (up && id() != 0 && (signalMask() & peg::signalBit(peg::kSignalClick)) && up->hasStatus(peg::kStatusVisible))
        sendSignal(peg::kSignalClick);
    performClickActions();
}

void CUIFClickable::press() {
    if (pressed_) return;
    if (!feedbackLookedFor) {
        // Set before the factory is asked, so a missing factory or bitmap is not looked for again
        // until resetFeedbackBitmap().
        feedbackLookedFor = true;
        IUIFBitmapStreamFactory* factory = getBitmapStreamFactory();
        if (factory && factory->exists("pressed_feedback")) {
            // White around the ring is clear: the pressed face shows through it.
            auto* ring = new CUIFLoadableBitmapProvider("pressed_feedback", nullptr);
            ring->setTransparentColor(255, 255, 255);
            exchangeRetained(feedback, ring);
        }
    }
    pressed_ = true;
    invalidate(true);
}

void CUIFClickable::release() {
    if (!pressed_) return;
    // Cleared ahead of the invalidation because drawBitmaps() draws the ring only while this is
    // set.
    pressed_ = false;
    invalidate(false);
    // The ring can reach past the widget, so its own area is invalidated too: 30 wide and pressed
    // 5 pixels from the left edge, it starts 10 pixels outside.
    if (feedback)
        if (const peg::PegBitmap* bitmap = feedback->decodedBitmap())
            invalidateArea(feedbackRect(real_, bitmap->width, bitmap->height, clickPressPoint));
}

peg::PegRectangle CUIFClickable::feedbackRect(const peg::PegRectangle& real, int32_t bw, int32_t bh,
                                              peg::PegPoint press) {
    const int32_t w = real.width();
    const int32_t h = real.height();
    int64_t left;
    int64_t top;
    // A bitmap under a third of the widget in either direction is centred on the press point, a
    // larger one on the widget. A 40x40 bitmap on a 200x50 widget follows the press, since 120 <
    // 200; on a 100x50 widget it is centred, 30 from the left and 5 from the top.
    if (3 * bw < w || 3 * bh < h) {
        left = int64_t{press.x} - bw / 2;
        top = int64_t{press.y} - bh / 2;
    } else {
        left = int64_t{real.left} + (w - bw) / 2;
        top = int64_t{real.top} + (h - bh) / 2;
    }
    return peg::PegRectangle::of(left, top, left + bw, top + bh);
}

void CUIFClickable::drawBitmaps() {
    CUIFWidget::drawBitmaps();
    if (!pressed_ || !feedback || !isEnabled()) return;
    const peg::PegBitmap* bitmap = feedback->pegBitmap();
    if (!bitmap) return;
    const peg::PegRectangle at = feedbackRect(real_, bitmap->width, bitmap->height, clickPressPoint);
    screenDrawBitmap(this, peg::PegPoint{at.left, at.top}.packed(), bitmap, false);
}

void CUIFClickable::stopRepeat() {
    if (repeatMode_ != kRepeatAuto && repeatMode_ != kRepeatLongPress) return;
    if (peg::PegMessageQueue* queue = peg::getPegMessageQueue()) queue->killTimer(this, kRepeatTimer);
}

int32_t CUIFClickable::message(const peg::PegMessage& message) {
    // A case that breaks hands its message on to CUIFWidget at the end; one that returns has dealt
    // with it, in some cases after calling CUIFWidget itself.
    switch (message.type) {
        case peg::kMsgHide:
            if (pressed_) release();
            stopRepeat();
            CUIFWidget::message(message);
            return 0;
        case peg::kMsgPointerMove:
            CUIFWidget::message(message);
            return 0;
        case peg::kMsgPointerDown: {
            clickRepeatCounter = 0;
            // Stored before press(), since the feedback bitmap is placed by this point when drawn
            // and when invalidated.
            clickPressPoint = message.point;
            if (!pressed_ && isEnabled()) {
                press();
                notifyPressObservers(this);
                performPressActions({0, 0, message.point.x, message.point.y, true});
                capturePointer();
                if (style() & peg::kStyleClickOnPress) click(clickRepeatCounter);
            }
            // Tested after the press actions and the click, so a widget that lost its visible
            // status through them starts no timer.
            if (hasStatus(peg::kStatusVisible)) {
                peg::PegMessageQueue* queue = peg::getPegMessageQueue();
                if (queue && repeatMode_ == kRepeatAuto) queue->setTimer(this, kRepeatTimer, 9, 7);
                if (queue && repeatMode_ == kRepeatLongPress) queue->setTimer(this, kRepeatTimer, 10, 0);
            }
            return 0;
        }
        case peg::kMsgPointerUp:
            clickRepeatCounter = 0;
            // Release actions are tied to the capture, not to pressed_: they still run when a long
            // press has already ended the pressed state.
            if (hasStatus(peg::kStatusHasCapture)) {
                while (hasStatus(peg::kStatusHasCapture)) releasePointer();
                stopRepeat();
                performReleaseActions({0, 0, message.point.x, message.point.y, false});
            }
            if (pressed_) {
                release();
                if (!(style() & peg::kStyleClickOnPress) && isEnabled()) click(0);
            }
            return 0;
        case peg::kMsgClickable15:
        case peg::kMsgClickable16:
            CUIFWidget::message(message);
            return 0;
        case peg::kMsgClickable19:
            return 0;
        case peg::kMsgPressEnd:
            if (pressed_) release();
            stopRepeat();
            return 0;
        case peg::kMsgTimer:
            if (message.data != kRepeatTimer) break;
            // A timer message arriving after the release, or while the widget is disabled, neither
            // clicks nor counts.
            if (!pressed_ || !isEnabled()) return 0;
            if (repeatMode_ == kRepeatAuto) {
                ++clickRepeatCounter;
                click(clickRepeatCounter);
            } else if (repeatMode_ == kRepeatLongPress) {
                notifyPressObservers(this);
                onLongPress();
                // Clears pressed_, so the pointer up that follows a long press does not click.
                release();
            }
            return 0;
        case peg::kMsgKeyDown:
            if (message.data != 13 && message.data != 32) break;
            if (!pressed_ && isEnabled()) {
                // With click-on-press a key clicks straight away and never enters the pressed
                // state, so its key up adds no click; otherwise the key presses here and clicks at
                // key up.
                if (style() & peg::kStyleClickOnPress) {
                    click(clickRepeatCounter);
                } else {
                    // A key has no touch point, so the client area's top left corner stands in for
                    // it.
                    clickPressPoint = {client_.left, client_.top};
                    press();
                }
            }
            return 0;
        case peg::kMsgKeyUp:
            if (message.data != 13 && message.data != 32) break;
            if (hasStatus(peg::kStatusHasCapture)) {
                releasePointer();
                stopRepeat();
            }
            if (pressed_) {
                release();
                if (isEnabled()) click(clickRepeatCounter);
            }
            return 0;
        default:
            break;
    }
    return CUIFWidget::message(message);
}

}  // namespace UIF
