/*
 * Carries the current setting from a sender to the receiver's typed method through accept().
 * CFFXHandler answers a change from off to on with a calibration.
 */
#pragma once
// Switches the FFX stepper current: 0 on, any other value off.
#include <cstdint>

#include "msgi/tmessage.h"

namespace FFXI {

class CMsgFFXSetCurrent : public MSGI::TMessage<CMsgFFXSetCurrent, "CMsgFFXSetCurrent", 8> {
public:
    class CMsgFFXSetCurrentSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(int32_t currentSetting) { return sendNew(currentSetting); }
    };
    class CMsgFFXSetCurrentReceiver : public Receiver {
    public:
        virtual void onMsgFFXSetCurrent(const CMsgFFXSetCurrent& message) = 0;
    };

    CMsgFFXSetCurrent() = default;
    explicit CMsgFFXSetCurrent(int32_t currentSetting) : currentSetting_(currentSetting) {}

    // The cast is unchecked: the receiver must be a CMsgFFXSetCurrentReceiver.
    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgFFXSetCurrentReceiver*>(receiver)->onMsgFFXSetCurrent(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    int32_t getCurrentSetting() const { return currentSetting_; }

private:
    // The default 0 means that a message built without a value asks for current on.
    int32_t currentSetting_ = 0;
};

}  // namespace FFXI
