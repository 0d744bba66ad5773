/*
 * Carries one integer from a typed sender to a typed receiver: send wraps it in a new message, and
 * accept hands that message to the receiver's handler.
 */
#pragma once
// Service-test typed message with the field "Confirmation".
#include <cstdint>

#include "msgi/tmessage.h"

namespace SRCI {

class CMsgSRCTestUserConfirmed : public MSGI::TMessage<CMsgSRCTestUserConfirmed, "CMsgSRCTestUserConfirmed", 8> {
public:
    class CMsgSRCTestUserConfirmedSender : public Sender {
    public:
        using Sender::send;
        // The using line above keeps the inherited send overloads, which this one would otherwise
        // hide.
        uint32_t send(int32_t confirmation) { return sendNew(confirmation); }
    };
    class CMsgSRCTestUserConfirmedReceiver : public Receiver {
    public:
        virtual void onMsgSRCTestUserConfirmed(const CMsgSRCTestUserConfirmed& message) = 0;
    };

    CMsgSRCTestUserConfirmed() = default;
    explicit CMsgSRCTestUserConfirmed(int32_t confirmation) : confirmation_(confirmation) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        // The cast is unchecked, so receiver must really be a CMsgSRCTestUserConfirmedReceiver.
        static_cast<CMsgSRCTestUserConfirmedReceiver*>(receiver)->onMsgSRCTestUserConfirmed(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
    void traceSend(TCSI::CTraceSource& source) override;

    int32_t getConfirmation() const { return confirmation_; }

private:
    int32_t confirmation_ = 0;
};

}  // namespace SRCI
