#pragma once
// The main drive's running state: 1 when the shaft is driven, 0 when it stops.
// The channel keeps the state of the last delivered message.
#include <cstdint>

#include "msgi/tmessage.h"

namespace UMSI {

class CMsgUMSDriveState
    : public MSGI::TMessage<CMsgUMSDriveState, "CMsgUMSDriveState", 32, MSGI::RetainsLast<int32_t>> {
public:
    class CMsgUMSDriveStateSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(int32_t state) { return sendNew(state); }
    };
    class CMsgUMSDriveStateReceiver : public Receiver {
    public:
        virtual void onMsgUMSDriveState(const CMsgUMSDriveState& message) = 0;
    };

    CMsgUMSDriveState() = default;
    explicit CMsgUMSDriveState(int32_t state) : state_(state) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgUMSDriveStateReceiver*>(receiver)->onMsgUMSDriveState(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
    int32_t getRetained() const { return state_; }

    int32_t getState() const { return state_; }
    // The state of the last delivered message; 0 before the first.
    static int32_t getLastState() { return getLast().value_or(0); }

private:
    int32_t state_ = 0;
};

}  // namespace UMSI
