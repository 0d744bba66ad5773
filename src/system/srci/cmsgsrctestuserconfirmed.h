#pragma once
// Service-test typed message with the field "Confirmation".
#include <cstdint>

#include "msgi/imessage.h"
#include "msgi/imsgreceiver.h"
#include "msgi/imsgsender.h"

namespace SRCI {

class CMsgSRCTestUserConfirmed : public MSGI::IMessage {
    TQX_MSGI_DECLARE_POOL(CMsgSRCTestUserConfirmed)
public:
    class CMsgSRCTestUserConfirmedSender : public MSGI::IMsgSender {
    public:
        CMsgSRCTestUserConfirmedSender();
        using MSGI::IMsgSender::send;
        uint32_t send(int32_t confirmation);
    };

    class CMsgSRCTestUserConfirmedReceiver : public MSGI::IMsgReceiver {
    public:
        CMsgSRCTestUserConfirmedReceiver();
        virtual void onMsgSRCTestUserConfirmed(CMsgSRCTestUserConfirmed* message) = 0;
    };

    CMsgSRCTestUserConfirmed() = default;
    explicit CMsgSRCTestUserConfirmed(int32_t confirmation) : confirmation_(confirmation) {}

    const char* getClassName() override { return "CMsgSRCTestUserConfirmed"; }
    void describeAttributes(SERI::ISerContext& context) override;
    void accept(MSGI::IMsgReceiver* receiver) override;
    MSGI::IMsgChannel* getChannel() override;

    static MSGI::IMsgChannel& channel();
    static MSGI::IMessage* creator(bool pooled);
    static void registerCreator();

    int32_t getConfirmation() const { return confirmation_; }

private:
    int32_t confirmation_ = 0;
};

}  // namespace SRCI
