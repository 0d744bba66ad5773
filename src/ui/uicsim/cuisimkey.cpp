#include "uicsim/cuisimkey.h"

#include "uicsim/cuisimactionkey.h"

namespace UICSim {

namespace {

// One of the key's two mouse events.
class CKeyAction : public UIF::IUIFActionPosCB {
public:
    CKeyAction(CUISimKey* key, bool press) : key_(key), press_(press) { key_->retain(); }
    ~CKeyAction() override { key_->release(); }
    void performAt(peg::PegThing*, int32_t, int32_t) override {
        if (press_)
            key_->mousePressed();
        else
            key_->mouseReleased();
    }

private:
    CUISimKey* key_;
    bool press_;
};

}  // namespace

uint32_t CUISimKey::shortestPressMs(uint16_t keyCode) {
    if (keyCode == kStartStopKey) return kStartStopPressMs;
    return CUISimActionKey::switchesKeySense(keyCode) ? kSensedPressMs : 0;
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
    if (!down_) {
        down_ = true;
        pressed_->performAt(nullptr, 0, 0);
    }
    if (shortestPressMs_ == 0) return;
    holding_ = true;
    stop();
    startSingleShot(shortestPressMs_);
}

void CUISimKey::mouseReleased() {
    mouseDown_ = false;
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

UIF::IUIFActionPosCB* CUISimKey::createPressAction() { return new CKeyAction(this, true); }

UIF::IUIFActionPosCB* CUISimKey::createReleaseAction() { return new CKeyAction(this, false); }

}  // namespace UICSim
