/*
 * Carries a request to switch the axis's motor current on or off from a sender to the receiver's
 * callback.
 */
#pragma once
// CMsgNPXSetCurrent0
#include <cstdint>

#include "msgi/tmessage.h"

namespace NPXI {

class CMsgNPXSetCurrent : public MSGI::TMessage<CMsgNPXSetCurrent, "CMsgNPXSetCurrent", 8> {
public:
    class CMsgNPXSetCurrentSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(int32_t currentSetting) { return sendNew(currentSetting); }
    };
    class CMsgNPXSetCurrentReceiver : public Receiver {
    public:
        virtual void onMsgNPXSetCurrent(const CMsgNPXSetCurrent& message) = 0;
    };

    CMsgNPXSetCurrent() = default;
    CMsgNPXSetCurrent(int32_t currentSetting) : currentSetting_(currentSetting) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        // receiver must be a CMsgNPXSetCurrentReceiver, as the cast does not check it.
        static_cast<CMsgNPXSetCurrentReceiver*>(receiver)->onMsgNPXSetCurrent(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    int32_t getCurrentSetting() const { return currentSetting_; }

private:
    // CNPXHandler takes 0 as current on, followed by a calibration if it was off, and other values
    // as current off.
    int32_t currentSetting_ = 0;
};

}  // namespace NPXI
