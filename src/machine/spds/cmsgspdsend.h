#pragma once
// A port number ("Channel") and a value ("Message", a variant held by
// reference and streamed as a complex attribute). In the message catalogue only:
// nothing in the system sends or receives it.
#include <cstdint>

#include "msgi/tmessage.h"
#include "pari/cvariant.h"

namespace SPDS {

class CMsgSPDSend : public MSGI::TMessage<CMsgSPDSend, "CMsgSPDSend", 8> {
public:
    class CMsgSPDSendSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(int32_t channel, PARI::CVariant* message) { return sendNew(channel, message); }
    };
    class CMsgSPDSendReceiver : public Receiver {
    public:
        virtual void onMsgSPDSend(const CMsgSPDSend& message) = 0;
    };

    CMsgSPDSend() = default;
    // Takes a reference to the variant.
    CMsgSPDSend(int32_t channel, PARI::CVariant* message) : channel_(channel), message_(message) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgSPDSendReceiver*>(receiver)->onMsgSPDSend(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    // The port number ("Channel"); the message class's channel is getChannel.
    int32_t getPort() const { return channel_; }
    PARI::CVariant* getMessage() const { return message_.get(); }

private:
    int32_t channel_ = 0;
    PARI::CVariantPtr message_;
};

}  // namespace SPDS
