#pragma once
// Returns to the previous mode.
#include <cstdint>

#include "msgi/imessage.h"
#include "msgi/imsgreceiver.h"
#include "msgi/imsgsender.h"

namespace MACI {

class CMsgMACChangeToPreviousSystemMode : public MSGI::IMessage {
    TQX_MSGI_DECLARE_POOL(CMsgMACChangeToPreviousSystemMode)
public:
    class CMsgMACChangeToPreviousSystemModeSender : public MSGI::IMsgSender {
    public:
        CMsgMACChangeToPreviousSystemModeSender();
        using MSGI::IMsgSender::send;
        uint32_t send();
    };

    class CMsgMACChangeToPreviousSystemModeReceiver : public MSGI::IMsgReceiver {
    public:
        CMsgMACChangeToPreviousSystemModeReceiver();
        virtual void onMsgMACChangeToPreviousSystemMode(CMsgMACChangeToPreviousSystemMode* message) = 0;
    };

    CMsgMACChangeToPreviousSystemMode() = default;

    const char* getClassName() override { return "CMsgMACChangeToPreviousSystemMode"; }
    void describeAttributes(SERI::ISerContext& context) override;
    void accept(MSGI::IMsgReceiver* receiver) override;
    MSGI::IMsgChannel* getChannel() override;

    static MSGI::IMsgChannel& channel();
    static MSGI::IMessage* creator(bool pooled);
    static void registerCreator();
    static uint32_t getReceiverCount();
    static uint32_t getSenderCount();
};

}  // namespace MACI
