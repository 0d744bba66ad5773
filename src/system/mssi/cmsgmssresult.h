#pragma once
// The upper shaft control's answer to the manual speed sensor. Id: the serial
// number of the request answered. State: -1 aborted, 0 stopped, 1 and 2 started,
// 8 stopped not at zero; 4 started by someone else, 7 the same and controlled by a
// strategy, 5 stopped and no longer controlled.
#include <cstdint>

#include "msgi/tmessage.h"

namespace MSSI {

class CMsgMSSResult : public MSGI::TMessage<CMsgMSSResult, "CMsgMSSResult", 8> {
public:
    class CMsgMSSResultSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(int32_t id, int32_t state) { return sendNew(id, state); }
    };
    class CMsgMSSResultReceiver : public Receiver {
    public:
        virtual void onMsgMSSResult(const CMsgMSSResult& message) = 0;
    };

    CMsgMSSResult() = default;
    CMsgMSSResult(int32_t id, int32_t state) : id_(id), state_(state) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgMSSResultReceiver*>(receiver)->onMsgMSSResult(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    int32_t getId() const { return id_; }
    int32_t getState() const { return state_; }

private:
    int32_t id_ = 0;
    int32_t state_ = 0;
};

}  // namespace MSSI
