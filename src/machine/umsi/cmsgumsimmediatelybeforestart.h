#pragma once
// Opens a before-start confirmation cycle.
#include <cstdint>

#include "msgi/tmessage.h"

namespace UMSI {

class CMsgUMSImmediatelyBeforeStart
    : public MSGI::TMessage<CMsgUMSImmediatelyBeforeStart, "CMsgUMSImmediatelyBeforeStart", 8> {
public:
    class CMsgUMSImmediatelyBeforeStartSender : public Sender {
    public:
        using Sender::send;
        uint32_t send() { return sendNew(); }
    };
    class CMsgUMSImmediatelyBeforeStartReceiver : public Receiver {
    public:
        virtual void onMsgUMSImmediatelyBeforeStart(const CMsgUMSImmediatelyBeforeStart& message) = 0;
    };

    CMsgUMSImmediatelyBeforeStart() = default;

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgUMSImmediatelyBeforeStartReceiver*>(receiver)->onMsgUMSImmediatelyBeforeStart(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
};

}  // namespace UMSI
