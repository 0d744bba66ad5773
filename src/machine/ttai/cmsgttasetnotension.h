#pragma once
// A request to the tension stepper without fields.
#include <cstdint>

#include "msgi/tmessage.h"

namespace TTAI {

class CMsgTTASetNoTension : public MSGI::TMessage<CMsgTTASetNoTension, "CMsgTTASetNoTension", 8> {
public:
    class CMsgTTASetNoTensionSender : public Sender {
    public:
        using Sender::send;
        uint32_t send() { return sendNew(); }
    };
    class CMsgTTASetNoTensionReceiver : public Receiver {
    public:
        virtual void onMsgTTASetNoTension(const CMsgTTASetNoTension& message) = 0;
    };

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgTTASetNoTensionReceiver*>(receiver)->onMsgTTASetNoTension(*this);
    }
    void describeAttributes(SERI::ISerContext&) override {}
};

}  // namespace TTAI
