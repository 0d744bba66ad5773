/*
 * Carries a single flag to the receivers: send builds a new message around it, and on delivery
 * accept calls the receiver's handler, which reads the flag from the message.
 */
#pragma once
// Switches the length measurement on (the sewing uses it now) or off.
#include "msgi/tmessage.h"

namespace LMSI {

class CMsgLMSActivate : public MSGI::TMessage<CMsgLMSActivate, "CMsgLMSActivate", 8> {
public:
    class CMsgLMSActivateSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(bool active) { return sendNew(active); }
    };
    class CMsgLMSActivateReceiver : public Receiver {
    public:
        virtual void onMsgLMSActivate(const CMsgLMSActivate& message) = 0;
    };

    CMsgLMSActivate() = default;
    explicit CMsgLMSActivate(bool active) : active_(active) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        // The cast is not checked at run time, so the receiver passed in has to be of this
        // message's receiver type.
        static_cast<CMsgLMSActivateReceiver*>(receiver)->onMsgLMSActivate(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    bool getLenghtMeasurementSystemIsActive() const { return active_; }

private:
    // A message built without arguments says "off" until its attributes are filled in.
    bool active_{};
};

}  // namespace LMSI
