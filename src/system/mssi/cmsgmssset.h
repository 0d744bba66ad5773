#pragma once
// A request of the manual speed sensor (foot control, start/stop key) to the upper
// shaft control. State: -1 abort, 0 stop, 1 start by the foot control, 2 start by
// the key, 3 speed change, 6 kick-back (Value 1 pressed, 0 released), 8 stop not at
// zero. With start and change, Value is the demanded speed in percent.
// The channel keeps State and Value of the last delivered message.
#include <cstdint>

#include "msgi/tmessage.h"

namespace MSSI {

struct MSSRequest {
    int32_t state = 0;
    uint32_t value = 0;
    bool operator==(const MSSRequest&) const = default;
};

class CMsgMSSSet : public MSGI::TMessage<CMsgMSSSet, "CMsgMSSSet", 24, MSGI::RetainsLast<MSSRequest>> {
public:
    enum : int32_t {
        kAbort = -1,
        kStop = 0,
        kStartPedal = 1,
        kStartKey = 2,
        kChange = 3,
        kKickback = 6,
        kStopNoZero = 8
    };

    class CMsgMSSSetSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(int32_t state, uint32_t value) { return sendNew(state, value); }
    };
    class CMsgMSSSetReceiver : public Receiver {
    public:
        virtual void onMsgMSSSet(const CMsgMSSSet& message) = 0;
    };

    CMsgMSSSet() = default;
    CMsgMSSSet(int32_t state, uint32_t value) : state_(state), value_(value) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgMSSSetReceiver*>(receiver)->onMsgMSSSet(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
    MSSRequest getRetained() const { return {state_, value_}; }

    int32_t getState() const { return state_; }
    uint32_t getValue() const { return value_; }
    // State and Value of the last delivered message; 0 before the first.
    static int32_t getLastState() { return getLast().value_or(MSSRequest{}).state; }
    static uint32_t getLastValue() { return getLast().value_or(MSSRequest{}).value; }

private:
    int32_t state_ = 0;
    uint32_t value_ = 0;
};

}  // namespace MSSI
