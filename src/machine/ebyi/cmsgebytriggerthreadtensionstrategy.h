/*
 * Passes on a bare trigger: send creates a message without fields, and accept turns its delivery
 * into a call of the receiver's callback, which has to get the current item from elsewhere.
 */
#pragma once
// Triggers the thread-tension strategy for the current drive-speed item.
#include <cstdint>

#include "msgi/tmessage.h"

namespace EBYI {

class CMsgEBYTriggerThreadTensionStrategy
    : public MSGI::TMessage<CMsgEBYTriggerThreadTensionStrategy, "CMsgEBYTriggerThreadTensionStrategy", 8> {
public:
    class CMsgEBYTriggerThreadTensionStrategySender : public Sender {
    public:
        using Sender::send;
        uint32_t send() { return sendNew(); }
    };
    class CMsgEBYTriggerThreadTensionStrategyReceiver : public Receiver {
    public:
        virtual void onMsgEBYTriggerThreadTensionStrategy(const CMsgEBYTriggerThreadTensionStrategy& message) = 0;
    };

    CMsgEBYTriggerThreadTensionStrategy() = default;

    void accept(MSGI::IMsgReceiver* receiver) override {
        // The static_cast relies on the caller to pass this message's own receiver type; another
        // type is undefined behaviour.
        static_cast<CMsgEBYTriggerThreadTensionStrategyReceiver*>(receiver)->onMsgEBYTriggerThreadTensionStrategy(
            *this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
};

}  // namespace EBYI
