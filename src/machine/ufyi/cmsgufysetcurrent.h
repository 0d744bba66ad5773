/*
 * Carries the current setting unaltered to the receiver's callback, which has to interpret the
 * value itself.
 */
#pragma once
// Switches the upper feed Y stepper current: 0 on, any other value off.
#include <cstdint>

#include "msgi/tmessage.h"

namespace UFYI {

class CMsgUFYSetCurrent : public MSGI::TMessage<CMsgUFYSetCurrent, "CMsgUFYSetCurrent", 8> {
public:
    class CMsgUFYSetCurrentSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(int32_t currentSetting) { return sendNew(currentSetting); }
    };
    class CMsgUFYSetCurrentReceiver : public Receiver {
    public:
        virtual void onMsgUFYSetCurrent(const CMsgUFYSetCurrent& message) = 0;
    };

    // A message built without a value holds 0, which asks for the current to be on.
    CMsgUFYSetCurrent() = default;
    explicit CMsgUFYSetCurrent(int32_t currentSetting) : currentSetting_(currentSetting) {}

    // Requires a CMsgUFYSetCurrentReceiver, because the downcast is not checked at run time.
    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgUFYSetCurrentReceiver*>(receiver)->onMsgUFYSetCurrent(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    int32_t getCurrentSetting() const { return currentSetting_; }

private:
    int32_t currentSetting_ = 0;
};

}  // namespace UFYI
