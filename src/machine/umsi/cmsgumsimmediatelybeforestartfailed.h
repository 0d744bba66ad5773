#pragma once
// A before-start confirmation cycle failed.
#include <cstdint>

#include "msgi/tmessage.h"

namespace UMSI {

class CMsgUMSImmediatelyBeforeStartFailed
    : public MSGI::TMessage<CMsgUMSImmediatelyBeforeStartFailed, "CMsgUMSImmediatelyBeforeStartFailed", 8> {
public:
    class CMsgUMSImmediatelyBeforeStartFailedSender : public Sender {
    public:
        using Sender::send;
        uint32_t send() { return sendNew(); }
    };
    class CMsgUMSImmediatelyBeforeStartFailedReceiver : public Receiver {
    public:
        virtual void onMsgUMSImmediatelyBeforeStartFailed(const CMsgUMSImmediatelyBeforeStartFailed& message) = 0;
    };

    CMsgUMSImmediatelyBeforeStartFailed() = default;

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgUMSImmediatelyBeforeStartFailedReceiver*>(receiver)->onMsgUMSImmediatelyBeforeStartFailed(
            *this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
};

}  // namespace UMSI
