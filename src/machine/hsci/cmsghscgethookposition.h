#pragma once
// Asks the hook-position service: 1 on, -1 off, 0 for one position.
#include <cstdint>

#include "msgi/tmessage.h"

namespace HSCI {

class CMsgHSCGetHookPosition : public MSGI::TMessage<CMsgHSCGetHookPosition, "CMsgHSCGetHookPosition", 8> {
public:
    class CMsgHSCGetHookPositionSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(int32_t state) { return sendNew(state); }
    };
    class CMsgHSCGetHookPositionReceiver : public Receiver {
    public:
        virtual void onMsgHSCGetHookPosition(const CMsgHSCGetHookPosition& message) = 0;
    };

    CMsgHSCGetHookPosition() = default;
    explicit CMsgHSCGetHookPosition(int32_t state) : state_(state) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgHSCGetHookPositionReceiver*>(receiver)->onMsgHSCGetHookPosition(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    int32_t getState() const { return state_; }

private:
    int32_t state_ = 0;
};

}  // namespace HSCI
