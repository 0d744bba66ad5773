/*
 * Sends a request for the previous mode and ends the command on the answer that its receiver
 * forwards.
 */
#include "maci/cpreviousmodecmd.h"

#include "symi/erunmodes.h"

namespace MACI {

CPreviousModeCmd::~CPreviousModeCmd() { delete receiver_; }

void CPreviousModeCmd::execute() {
    // The receiver must exist before the request goes out, or a quick answer could be missed.
    if (receiver_ == nullptr) receiver_ = new CModeReceiver(this);
    sendRequest();
}

// The receiver lives until the destructor, so announcements can still arrive after the command has
// ended; isRunning drops them.
void CPreviousModeCmd::onModeChanged(int32_t, int32_t) {
    if (isRunning()) succeed();
}

void CPreviousModeCmd::onModeRefused(int32_t runMode, int32_t subMode) {
    if (isRunning() && runMode == SYMI::LAST_RUNMODE && subMode == SYMI::LAST_SUBMODE) fail();
}

}  // namespace MACI
