/*
 * Carries the switch value from a sender to the receivers, which interpret it themselves; the
 * message stores the number unchanged. Both the typed send() and the value constructor take the
 * same single number.
 */
#pragma once
// Switches the FFY stepper current: 0 on, any other value off.
#include <cstdint>

#include "msgi/tmessage.h"

namespace FFYI {

class CMsgFFYSetCurrent : public MSGI::TMessage<CMsgFFYSetCurrent, "CMsgFFYSetCurrent", 8> {
public:
    class CMsgFFYSetCurrentSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(int32_t currentSetting) { return sendNew(currentSetting); }
    };
    class CMsgFFYSetCurrentReceiver : public Receiver {
    public:
        virtual void onMsgFFYSetCurrent(const CMsgFFYSetCurrent& message) = 0;
    };

    // A message built without a value holds 0 and therefore means current on.
    CMsgFFYSetCurrent() = default;
    explicit CMsgFFYSetCurrent(int32_t currentSetting) : currentSetting_(currentSetting) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        // The cast has no run-time check, so the receiver must really be of this message's
        // receiver type.
        static_cast<CMsgFFYSetCurrentReceiver*>(receiver)->onMsgFFYSetCurrent(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    int32_t getCurrentSetting() const { return currentSetting_; }

private:
    int32_t currentSetting_ = 0;
};

}  // namespace FFYI
