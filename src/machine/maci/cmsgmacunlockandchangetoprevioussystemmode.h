#pragma once
// Removes one mode-change lock, then returns to the previous mode.
#include <cstdint>

#include "msgi/imessage.h"
#include "msgi/imsgreceiver.h"
#include "msgi/imsgsender.h"

namespace MACI {

class CMsgMACUnlockAndChangeToPreviousSystemMode : public MSGI::IMessage {
    TQX_MSGI_DECLARE_POOL(CMsgMACUnlockAndChangeToPreviousSystemMode)
public:
    class CMsgMACUnlockAndChangeToPreviousSystemModeSender : public MSGI::IMsgSender {
    public:
        CMsgMACUnlockAndChangeToPreviousSystemModeSender();
        using MSGI::IMsgSender::send;
        uint32_t send();
    };

    class CMsgMACUnlockAndChangeToPreviousSystemModeReceiver : public MSGI::IMsgReceiver {
    public:
        CMsgMACUnlockAndChangeToPreviousSystemModeReceiver();
        virtual void onMsgMACUnlockAndChangeToPreviousSystemMode(
            CMsgMACUnlockAndChangeToPreviousSystemMode* message) = 0;
    };

    CMsgMACUnlockAndChangeToPreviousSystemMode() = default;

    const char* getClassName() override { return "CMsgMACUnlockAndChangeToPreviousSystemMode"; }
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
