#pragma once
// The rotary hook's position, from the hook-position service.
#include <cstdint>

#include "msgi/tmessage.h"

namespace HSCI {

class CMsgHSCHookPosition : public MSGI::TMessage<CMsgHSCHookPosition, "CMsgHSCHookPosition", 8> {
public:
    class CMsgHSCHookPositionSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(int32_t position) { return sendNew(position); }
    };
    class CMsgHSCHookPositionReceiver : public Receiver {
    public:
        virtual void onMsgHSCHookPosition(const CMsgHSCHookPosition& message) = 0;
    };

    CMsgHSCHookPosition() = default;
    explicit CMsgHSCHookPosition(int32_t position) : position_(position) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgHSCHookPositionReceiver*>(receiver)->onMsgHSCHookPosition(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    int32_t getPosition() const { return position_; }

private:
    int32_t position_ = 0;
};

}  // namespace HSCI
