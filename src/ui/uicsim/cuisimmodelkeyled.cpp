#include "uicsim/cuisimmodelkeyled.h"

namespace UICSim {

void CUISimModelKeyLED::onMsgKICActivateLED(const KICI::CMsgKICActivateLED& message) {
    if (message.getLEDID() != ledId_) return;
    state_ = message.getActivate();
    notifyObservers();
}

}  // namespace UICSim
