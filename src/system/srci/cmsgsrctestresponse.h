#pragma once
// Service-test typed message with the field "Response".
#include <cstdint>

#include "msgi/tmessage.h"

namespace SRCI {

class CMsgSRCTestResponse : public MSGI::TMessage<CMsgSRCTestResponse, "CMsgSRCTestResponse", 8> {
public:
    class CMsgSRCTestResponseSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(uint32_t response) { return sendNew(response); }
    };
    class CMsgSRCTestResponseReceiver : public Receiver {
    public:
        virtual void onMsgSRCTestResponse(CMsgSRCTestResponse* message) = 0;
    };

    CMsgSRCTestResponse() = default;
    explicit CMsgSRCTestResponse(uint32_t response) : response_(response) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgSRCTestResponseReceiver*>(receiver)->onMsgSRCTestResponse(this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    uint32_t getResponse() const { return response_; }

private:
    uint32_t response_ = 0;
};

}  // namespace SRCI
