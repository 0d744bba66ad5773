#pragma once
// Service-test typed message with the field "Response".
#include <cstdint>

#include "msgi/tmessage.h"

namespace SRCI {

// The channel keeps the last delivered response (stored before delivery, read
// under the channel's lock) for the whole run.
class CMsgSRCTestResponse
    : public MSGI::TMessage<CMsgSRCTestResponse, "CMsgSRCTestResponse", 8, MSGI::RetainsLast<int32_t>> {
public:
    class CMsgSRCTestResponseSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(uint32_t response) { return sendNew(response); }
    };
    class CMsgSRCTestResponseReceiver : public Receiver {
    public:
        virtual void onMsgSRCTestResponse(const CMsgSRCTestResponse& message) = 0;
    };

    CMsgSRCTestResponse() = default;
    explicit CMsgSRCTestResponse(uint32_t response) : response_(response) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgSRCTestResponseReceiver*>(receiver)->onMsgSRCTestResponse(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
    void traceSend(TCSI::CTraceSource& source) override;

    uint32_t getResponse() const { return response_; }
    int32_t getRetained() const { return static_cast<int32_t>(response_); }
    // The last delivered response of the process, 0 before the first one.
    static int32_t getLastResponse() { return channel().getLast().value_or(0); }

private:
    uint32_t response_ = 0;
};

}  // namespace SRCI
