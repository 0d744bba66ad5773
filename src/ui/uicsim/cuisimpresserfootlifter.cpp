/*
 * Reports the presser foot as up at once on a lift, and as down when a single-shot timer started
 * by the release runs out. The up_ flag keeps the same state from being sent twice in a row.
 */
#include "uicsim/cuisimpresserfootlifter.h"

#include "platform/slowdown.h"
#include "uicsim/cuisimcallaction.h"

namespace UICSim {

uint32_t CUISimPresserFootLifter::lowerAfterMs() { return kLowerAfterMs * static_cast<uint32_t>(platform::kSlowdown); }

CUISimPresserFootLifter::~CUISimPresserFootLifter() { stop(); }

void CUISimPresserFootLifter::lift() {
    // Stopped before the check of up_, because a lift during the delay finds the foot still up and
    // must cancel the pending lowering.
    stop();
    if (up_) return;
    up_ = true;
    sendBool(kPresserFootIsUp, true);
}

void CUISimPresserFootLifter::lowerSoon() {
    if (!up_) return;
    // A repeated release starts the delay again from the latest one.
    stop();
    startSingleShot(lowerAfterMs());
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
