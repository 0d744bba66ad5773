/*
 * Defines a message without fields: its arrival is the whole signal, so sending takes no arguments
 * and no attributes are described.
 */
#pragma once
// The fabric moves faster than the regulator can follow (a warning sound).
#include "msgi/tmessage.h"

namespace ASLI {

class CMsgASLFabricMovedTooFast : public MSGI::TMessage<CMsgASLFabricMovedTooFast, "CMsgASLFabricMovedTooFast", 8> {
public:
    class CMsgASLFabricMovedTooFastSender : public Sender {
    public:
        using Sender::send;
        uint32_t send() { return sendNew(); }
    };
    class CMsgASLFabricMovedTooFastReceiver : public Receiver {
    public:
        virtual void onMsgASLFabricMovedTooFast(const CMsgASLFabricMovedTooFast& message) = 0;
    };

    // The cast is unchecked, so the receiver passed in must be of this message's own receiver
    // type.
    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgASLFabricMovedTooFastReceiver*>(receiver)->onMsgASLFabricMovedTooFast(*this);
    }
    void describeAttributes(SERI::ISerContext&) override {}
};

}  // namespace ASLI
