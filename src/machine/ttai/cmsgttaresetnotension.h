#pragma once
// A request to the tension stepper without fields.
#include <cstdint>

#include "msgi/tmessage.h"

namespace TTAI {

class CMsgTTAResetNoTension : public MSGI::TMessage<CMsgTTAResetNoTension, "CMsgTTAResetNoTension", 8> {
public:
    class CMsgTTAResetNoTensionSender : public Sender {
    public:
        using Sender::send;
        uint32_t send() { return sendNew(); }
    };
    class CMsgTTAResetNoTensionReceiver : public Receiver {
    public:
        virtual void onMsgTTAResetNoTension(const CMsgTTAResetNoTension& message) = 0;
    };

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgTTAResetNoTensionReceiver*>(receiver)->onMsgTTAResetNoTension(*this);
    }
    void describeAttributes(SERI::ISerContext&) override {}
};

}  // namespace TTAI
