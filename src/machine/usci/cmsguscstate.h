#pragma once
// The upper shaft control's report that the machine started or stopped.
// The channel keeps the values of the last delivered message.
#include <cstdint>

#include "msgi/tmessage.h"

namespace USCI {

struct USCState {
    bool started = false;
    bool softStop = false;
    bool operator==(const USCState&) const = default;
};

class CMsgUSCState : public MSGI::TMessage<CMsgUSCState, "CMsgUSCState", 8, MSGI::RetainsLast<USCState>> {
public:
    class CMsgUSCStateSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(bool started, bool softStop) { return sendNew(started, softStop); }
    };
    class CMsgUSCStateReceiver : public Receiver {
    public:
        virtual void onMsgUSCState(const CMsgUSCState& message) = 0;
    };

    CMsgUSCState() = default;
    CMsgUSCState(bool started, bool softStop) : started_(started), softStop_(softStop) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgUSCStateReceiver*>(receiver)->onMsgUSCState(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
    USCState getRetained() const { return {started_, softStop_}; }

    bool getStarted() const { return started_; }
    bool getSoftStop() const { return softStop_; }
    // The values of the last delivered message; false before the first.
    static bool getLastStarted() { return getLast().value_or(USCState{}).started; }
    static bool getLastSoftStop() { return getLast().value_or(USCState{}).softStop; }

private:
    bool started_ = false;
    bool softStop_ = false;
};

}  // namespace USCI
