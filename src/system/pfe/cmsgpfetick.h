#pragma once
// The tick of emulated time: one per 10 ms framework tick, sent by the
// emulator's ticker. Not registered with the message factory.
#include "msgi/tmessage.h"

namespace PFE {

class CMsgPFETick : public MSGI::TMessage<CMsgPFETick, "CMsgPFETick", 128> {
public:
    class CMsgPFETickSender : public Sender {
    public:
        using Sender::send;
        void send() { sendNew(); }
    };
    class CMsgPFETickReceiver : public Receiver {
    public:
        virtual void onMsgPFETick(const CMsgPFETick& message) = 0;
    };

    CMsgPFETick() = default;

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgPFETickReceiver*>(receiver)->onMsgPFETick(*this);
    }
    void describeAttributes(SERI::ISerContext&) override {}
};

}  // namespace PFE
