/*
 * Sends free data and treats the first reply as final: there is no intermediate state, so
 * onReply() detaches and stops the time-out before it looks at the answer.
 */
#include "emmcmd/ccmdemmsenddatawaitacknowledge.h"

#include "cmdi/icmdfactory.h"
#include "emmcmd/moduleprotocol.h"
#include "seri/attributes.h"

namespace EMMCmd {

void CCmdEMMSendDataWaitAcknowledge::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(
        kClassName, []() -> CMDI::ICmd* { return new CCmdEMMSendDataWaitAcknowledge(); });
}

void CCmdEMMSendDataWaitAcknowledge::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "DataToSend", dataToSend_);
    SERI::addAttribute(context, "TimeoutMs", timeoutMs_, SERI::kMayBeLeftOut);
}

void CCmdEMMSendDataWaitAcknowledge::execute() {
    if (!attachReply()) return;
    // The 1 asks for a single answer byte, the one that onReply() tests.
    sendRequest(dataToSend_, 1);
    waitFor(timeoutMs_);
}

void CCmdEMMSendDataWaitAcknowledge::onReply(const std::string& answer) {
    detachReply();
    cancelTimeout();
    // The empty test comes first so that byte 0 is read only when it exists.
    if (!answer.empty() && protocol::byteAt(answer, 0) == protocol::kAck) {
        succeed();
    } else {
        fail();
    }
}

}  // namespace EMMCmd
