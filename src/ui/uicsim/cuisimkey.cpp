/*
 * Stretches a mouse click into a key press of a minimum length. The press goes out at once and
 * starts a single-shot timer; the release goes out at the later of the mouse's release and the
 * timer's expiry. Three flags carry the state between these calls, and letGo sends the release for
 * both.
 */
#include "uicsim/cuisimkey.h"

#include "platform/slowdown.h"
#include "uicsim/cuisimactionkey.h"
#include "uicsim/cuisimcallaction.h"

namespace UICSim {

uint32_t CUISimKey::shortestPressMs(uint16_t keyCode) {
    // A slower build takes longer to see the key, as it takes longer for all its work.
    constexpr auto slowdown = static_cast<uint32_t>(platform::kSlowdown);
    if (keyCode == kStartStopKey) return kStartStopPressMs * slowdown;
    return CUISimActionKey::switchesKeySense(keyCode) ? kSensedPressMs * slowdown : 0;
}

CUISimKey::CUISimKey(uint16_t keyCode, uint32_t shortestPressMs)
    : keyCode_(keyCode),
      shortestPressMs_(shortestPressMs),
      pressed_(new CUISimActionKey(keyCode, true)),
      released_(new CUISimActionKey(keyCode, false)) {
    pressed_->retain();
    released_->retain();
}

CUISimKey::~CUISimKey() {
    stop();
    pressed_->release();
    released_->release();
}

void CUISimKey::mousePressed() {
    mouseDown_ = true;
    // A press during the hold finds the key still down, so no second press goes out, but the hold
    // starts anew.
    if (!down_) {
        down_ = true;
        pressed_->performAt(nullptr, 0, 0);
    }
    // Without a shortest press holding_ stays false, so the mouse's release lets the key go
    // directly.
    if (shortestPressMs_ == 0) return;
    holding_ = true;
    stop();
    startSingleShot(shortestPressMs_);
}

void CUISimKey::mouseReleased() {
    mouseDown_ = false;
    // With a 250 ms hold, a mouse release after 100 ms sends nothing here; the timer lets the key
    // go 150 ms later.
    if (!holding_) letGo();
}

void CUISimKey::onMsgTimer(const MSGI::CMsgTimer&) {
    holding_ = false;
    if (!mouseDown_) letGo();
}

void CUISimKey::letGo() {
    if (!down_) return;
    down_ = false;
    released_->performAt(nullptr, 0, 0);
}

UIF::IUIFActionPosCB* CUISimKey::createPressAction() {
    return new CUISimCallAction<CUISimKey>(this, &CUISimKey::mousePressed);
}

UIF::IUIFActionPosCB* CUISimKey::createReleaseAction() {
    return new CUISimCallAction<CUISimKey>(this, &CUISimKey::mouseReleased);
}

}  // namespace UICSim
