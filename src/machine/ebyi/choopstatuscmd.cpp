/*
 * Runs a request whose answer is the next hoop status: the first status or the timeout ends the
 * command, and the isRunning checks turn whatever comes later into a no-op.
 */
#include "ebyi/choopstatuscmd.h"

namespace EBYI {

void CHoopStatusCmd::prepare() { detachFromChannel(); }

void CHoopStatusCmd::startWaiting(int32_t timeoutMs) {
    // Attached before the request goes out, so that a quick answer is not missed.
    attachToChannel(&CMsgEBYHoopStatus::channel());
    sendRequest();
    if (timeoutMs > 0) waitFor(timeoutMs);
}

void CHoopStatusCmd::onMsgEBYHoopStatus(const CMsgEBYHoopStatus& message) {
    if (!isRunning()) return;
    cancelTimeout();
    detachFromChannel();
    if (isSuccess(message)) {
        succeed();
    } else {
        fail();
    }
}

void CHoopStatusCmd::onTimeout() {
    if (!isRunning()) return;
    detachFromChannel();
    fail();
}

}  // namespace EBYI
