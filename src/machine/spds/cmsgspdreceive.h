#pragma once
// A port number ("Channel") and a value ("Message", a variant held by
// reference and streamed as a complex attribute). In the message catalogue only:
// nothing in the system sends or receives it.
#include <cstdint>

#include "msgi/tmessage.h"
#include "pari/cvariant.h"

namespace SPDS {

class CMsgSPDReceive : public MSGI::TMessage<CMsgSPDReceive, "CMsgSPDReceive", 8> {
public:
    class CMsgSPDReceiveSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(int32_t channel, PARI::CVariant* message) { return sendNew(channel, message); }
    };
    class CMsgSPDReceiveReceiver : public Receiver {
    public:
        virtual void onMsgSPDReceive(const CMsgSPDReceive& message) = 0;
    };

    CMsgSPDReceive() = default;
    // Takes a reference to the variant.
    CMsgSPDReceive(int32_t channel, PARI::CVariant* message) : channel_(channel), message_(message) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgSPDReceiveReceiver*>(receiver)->onMsgSPDReceive(*this);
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
