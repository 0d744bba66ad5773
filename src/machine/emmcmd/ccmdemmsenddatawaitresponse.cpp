/*
 * Sends free data and compares the reply with an expected text that also sets how many bytes to
 * ask for. The first reply settles the command either way.
 */
#include "emmcmd/ccmdemmsenddatawaitresponse.h"

#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"

namespace EMMCmd {

void CCmdEMMSendDataWaitResponse::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdEMMSendDataWaitResponse(); });
}

void CCmdEMMSendDataWaitResponse::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "DataToSend", dataToSend_);
    SERI::addAttribute(context, "Response", response_);
    SERI::addAttribute(context, "TimeoutMs", timeoutMs_, SERI::kMayBeLeftOut);
}

void CCmdEMMSendDataWaitResponse::execute() {
    if (!attachReply()) return;
    // An expected response of 4 bytes asks for 4 bytes.
    sendRequest(dataToSend_, static_cast<int32_t>(response_.size()));
    waitFor(timeoutMs_);
}

void CCmdEMMSendDataWaitResponse::onReply(const std::string& answer) {
    detachReply();
    cancelTimeout();
    // The comparison covers the length as well, so a shorter answer with matching bytes fails.
    if (answer == response_) {
        succeed();
    } else {
        fail();
    }
}

}  // namespace EMMCmd
