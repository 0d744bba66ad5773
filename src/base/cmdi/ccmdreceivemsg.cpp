/*
 * Waits until a message equal to the held one arrives or the time runs out. execute attaches a
 * receiver to the held message's channel; a match or a time-out, whichever comes first, detaches
 * it and ends the command.
 */
#include "cmdi/ccmdreceivemsg.h"

#include "cmdi/icmdfactory.h"
#include "msgi/imsgchannel.h"
#include "seri/attributes.h"
#include "tcsi/ctracesource.h"

namespace CMDI {

void CCmdReceiveMsg::registerCreator() {
    ICmdFactory::getInstance().registerCreator(kClassName, []() -> ICmd* { return new CCmdReceiveMsg(); });
}

void CCmdReceiveMsg::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "TimeoutMs", timeoutMs_);
    describeMessage(context);
}

void CCmdReceiveMsg::execute() {
    if (receiver_ == nullptr) {
        if (getMessage() == nullptr) {
            logError("No Message!", TCSI::TL_ERROR);
            fail();
            return;
        }
        // Made once and kept, so a repeated execution only attaches it again.
        receiver_ = std::make_unique<CReceiver>(this);
    }
    if (timeoutMs_ > 0) waitFor(timeoutMs_);
    receiver_->attachToChannel(getMessage()->getChannel());
}

void CCmdReceiveMsg::onReceive(MSGI::IMessage* message) {
    // Equality is that of the serialized bytes; any other message leaves the command waiting.
    if (!isRunning() || toBytes(message) != toBytes(getMessage())) return;
    receiver_->detachFromChannel();
    cancelTimeout();
    succeed();
}

void CCmdReceiveMsg::onTimeout() {
    if (receiver_ != nullptr) receiver_->detachFromChannel();
    fail();
}

}  // namespace CMDI
