#pragma once
// Every participant confirmed the start.
#include <cstdint>

#include "msgi/tmessage.h"

namespace UMSI {

class CMsgUMSImmediatelyBeforeStartOk
    : public MSGI::TMessage<CMsgUMSImmediatelyBeforeStartOk, "CMsgUMSImmediatelyBeforeStartOk", 8> {
public:
    class CMsgUMSImmediatelyBeforeStartOkSender : public Sender {
    public:
        using Sender::send;
        uint32_t send() { return sendNew(); }
    };
    class CMsgUMSImmediatelyBeforeStartOkReceiver : public Receiver {
    public:
        virtual void onMsgUMSImmediatelyBeforeStartOk(const CMsgUMSImmediatelyBeforeStartOk& message) = 0;
    };

    CMsgUMSImmediatelyBeforeStartOk() = default;

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgUMSImmediatelyBeforeStartOkReceiver*>(receiver)->onMsgUMSImmediatelyBeforeStartOk(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
};

}  // namespace UMSI
