/*
 * Links a message channel to session variables beyond the command's own run. The first successful
 * execute attaches the receiver, and from then on onReceive handles messages without asking
 * whether the command is running.
 */
#include "cmdi/ccmdreceivemsgtovariable.h"

#include <string>

#include "cmdi/cattributetovariablestreamer.h"
#include "cmdi/icmdfactory.h"
#include "seri/cbinarybufferreader.h"
#include "seri/cbytestream2obj.h"
#include "tcsi/ctracesource.h"

namespace CMDI {

void CCmdReceiveMsgToVariable::registerCreator() {
    ICmdFactory::getInstance().registerCreator(kClassName, []() -> ICmd* { return new CCmdReceiveMsgToVariable(); });
}

void CCmdReceiveMsgToVariable::execute() {
    if (getBindings().empty()) {
        logError("No ALIAS-Attributes defined for Message!", TCSI::TL_ERROR);
        fail();
        return;
    }
    // A repeated execution finds the receiver already attached and just succeeds, so each message
    // is handled once.
    if (receiver_ == nullptr) {
        if (getMessage() == nullptr) {
            logError("No Message!", TCSI::TL_ERROR);
            fail();
            return;
        }
        receiver_ = std::make_unique<CReceiver>(this);
        receiver_->attachToChannel(getMessage()->getChannel());
    }
    succeed();
}

void CCmdReceiveMsgToVariable::onReceive(MSGI::IMessage* message) {
    MSGI::IMessage* held = getMessage();
    if (held == nullptr || getBindings().empty() || getSession() == nullptr) return;
    // The message is copied into the held one by way of its bytes, because the bindings are then
    // written out from the held message's fields. The reader works on this buffer, so it has to
    // outlive the read.
    const std::string bytes = toBytes(message);
    SERI::CBinaryBufferReader reader(bytes.data(), static_cast<int32_t>(bytes.size()));
    SERI::CByteStream2Obj in(&reader, nullptr);
    held->read(in);
    CAttributeToVariableStreamer streamer(this);
    for (const auto& binding : getBindings()) {
        streamer.writeSimpleAttribute(binding.get());
        if (!streamer.isOk()) logError(streamer.getErrorText(), TCSI::TL_ERROR);
    }
}

}  // namespace CMDI
