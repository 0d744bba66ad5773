/*
 * Registers one position window, caches each reported in-or-out state and passes it on to the
 * owner.
 */
#include "usc/ccheckkickbackposition.h"

#include "usc/cuppershaftcontrol.h"

namespace USC {

CCheckKickbackPosition::~CCheckKickbackPosition() { unregisterWindow(kWindow); }

void CCheckKickbackPosition::watch(CUpperShaftControl* owner) {
    owner_ = owner;
    watched_ = kWindow;
    registerWindow(kWindow, 0);
}

// Clearing watched_ makes a repeated call do nothing, while isInWindow() keeps its last value.
void CCheckKickbackPosition::stopWatching() {
    if (!watched_.empty()) unregisterWindow(watched_);
    watched_.clear();
}

void CCheckKickbackPosition::onMsgUMSPositionWindowReached(const UMSI::CMsgUMSPositionWindowReached& message) {
    inWindow_ = message.isInWindow();
    if (owner_) owner_->onKickbackPosition(inWindow_);
}

}  // namespace USC
