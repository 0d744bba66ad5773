#pragma once
// Service-test typed message with the field "Response".
#include <cstdint>

#include "msgi/imessage.h"
#include "msgi/imsgreceiver.h"
#include "msgi/imsgsender.h"

namespace SRCI {

class CMsgSRCTestResponse : public MSGI::IMessage {
    TQX_MSGI_DECLARE_POOL(CMsgSRCTestResponse)
public:
    class CMsgSRCTestResponseSender : public MSGI::IMsgSender {
    public:
        CMsgSRCTestResponseSender();
        using MSGI::IMsgSender::send;
        uint32_t send(uint32_t response);
    };

    class CMsgSRCTestResponseReceiver : public MSGI::IMsgReceiver {
    public:
        CMsgSRCTestResponseReceiver();
        virtual void onMsgSRCTestResponse(CMsgSRCTestResponse* message) = 0;
    };

    CMsgSRCTestResponse() = default;
    explicit CMsgSRCTestResponse(uint32_t response) : response_(response) {}

    const char* getClassName() override { return "CMsgSRCTestResponse"; }
    void describeAttributes(SERI::ISerContext& context) override;
    void accept(MSGI::IMsgReceiver* receiver) override;
    MSGI::IMsgChannel* getChannel() override;

    static MSGI::IMsgChannel& channel();
    static MSGI::IMessage* creator(bool pooled);
    static void registerCreator();

    uint32_t getResponse() const { return response_; }

private:
    uint32_t response_ = 0;
};

}  // namespace SRCI
