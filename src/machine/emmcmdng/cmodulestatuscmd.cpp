/*
 * Sends the one-letter status request and passes a well-formed answer to the subclass; execute
 * arms the wait last, and a reply ends wait and attachment before it is judged.
 */
#include "emmcmdng/cmodulestatuscmd.h"

#include "emmcmdng/modulecommands.h"

namespace EMMCmdNG {

void CModuleStatusCmd::execute() {
    if (!attachReply()) return;
    sendRequest("S", kStatusAnswerSize);
    waitFor(kStatusTimeoutMs);
}

void CModuleStatusCmd::onReply(const std::string& answer) {
    detachReply();
    cancelTimeout();
    if (answer.size() != kStatusAnswerSize || answer[0] != 's') {
        EBYI::CMsgEBYErrorCode::CMsgEBYErrorCodeSender::send(kErrorProtocol);
        fail();
        return;
    }
    onStatus(answer);
}

}  // namespace EMMCmdNG
