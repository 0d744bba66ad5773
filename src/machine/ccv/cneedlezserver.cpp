#include "ccv/cneedlezserver.h"

namespace CCV {

CNeedleZServer::CNeedleZServer(bool top) : top_(top) { registerWindow(windowName(), 0); }

CNeedleZServer::~CNeedleZServer() { unregisterWindow(""); }

void CNeedleZServer::onMsgUMSDriveState(const UMSI::CMsgUMSDriveState& message) {
    // While the drive runs the item keeps its last state.
    if (message.getState() != 0) {
        unregisterWindow(windowName());
    } else {
        registerWindow(windowName(), 0);
    }
}

void CNeedleZServer::onMsgUMSPositionWindowReached(const UMSI::CMsgUMSPositionWindowReached& message) {
    inWindow_ = message.isInWindow();
    if (top_) publish(kNeedleZPositionTop, inWindow_, false);
}

}  // namespace CCV
