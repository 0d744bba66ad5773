#include "uicsim/cuisimpresserfootlifter.h"

#include "uicsim/cuisimcallaction.h"

namespace UICSim {

CUISimPresserFootLifter::~CUISimPresserFootLifter() { stop(); }

void CUISimPresserFootLifter::lift() {
    stop();
    if (up_) return;
    up_ = true;
    sendBool(kPresserFootIsUp, true);
}

void CUISimPresserFootLifter::lowerSoon() {
    if (!up_) return;
    stop();
    startSingleShot(kLowerAfterMs);
}

void CUISimPresserFootLifter::onMsgTimer(const MSGI::CMsgTimer&) {
    if (!up_) return;
    up_ = false;
    sendBool(kPresserFootIsUp, false);
}

UIF::IUIFActionPosCB* CUISimPresserFootLifter::createLiftAction() {
    return new CUISimCallAction<CUISimPresserFootLifter>(this, &CUISimPresserFootLifter::lift);
}

UIF::IUIFActionPosCB* CUISimPresserFootLifter::createLowerAction() {
    return new CUISimCallAction<CUISimPresserFootLifter>(this, &CUISimPresserFootLifter::lowerSoon);
}

}  // namespace UICSim
