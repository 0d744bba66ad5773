#include "uicsim/cuisimmodelkeyled.h"

#include "uicsim/uicsimevents.h"

namespace UICSim {

CUISimModelKeyLED::CUISimModelKeyLED(int32_t ledId) : ledId_(ledId), notifier_(this, getThreadBinding()->getThread()) {
    setSynchronous(true);
}

// A request is taken on the sender's thread under the channel's lock: leaving the channel first
// waits for one under way, and none comes while the members go.
CUISimModelKeyLED::~CUISimModelKeyLED() { detachFromChannel(); }

int CUISimModelKeyLED::CNotifier::takeEvent(IExfEvent* event) {
    if (!event->isTypeOf(evUICSimLEDChanged_id)) return OMReactive::takeEvent(event);
    owner_->pending_.taken();
    owner_->notifyObservers();
    return Consumed;
}

void CUISimModelKeyLED::onMsgKICActivateLED(const KICI::CMsgKICActivateLED& message) {
    if (message.getLEDID() != ledId_) return;
    state_.store(message.getActivate());
    pending_.send<evUICSimLEDChanged>(notifier_);
}

}  // namespace UICSim
