#pragma once
// The main drive's answer to a start disable: State 0 when no move was in
// progress, 1 when one was; Id is the serial number of the request.
#include <cstdint>

#include "msgi/tmessage.h"

namespace UMSI {

class CMsgUMSDisableStartResult : public MSGI::TMessage<CMsgUMSDisableStartResult, "CMsgUMSDisableStartResult", 8> {
public:
    class CMsgUMSDisableStartResultSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(int32_t state, int32_t id) { return sendNew(state, id); }
    };
    class CMsgUMSDisableStartResultReceiver : public Receiver {
    public:
        virtual void onMsgUMSDisableStartResult(const CMsgUMSDisableStartResult& message) = 0;
    };

    CMsgUMSDisableStartResult() = default;
    CMsgUMSDisableStartResult(int32_t state, int32_t id) : state_(state), id_(id) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgUMSDisableStartResultReceiver*>(receiver)->onMsgUMSDisableStartResult(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    int32_t getState() const { return state_; }
    int32_t getId() const { return id_; }

private:
    int32_t state_ = 0;
    int32_t id_ = 0;
};

}  // namespace UMSI
