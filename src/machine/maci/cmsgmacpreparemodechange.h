#pragma once
// The system is about to change to the given mode; the change waits for the last share of the token.
#include <cstdint>

#include "symi/cconfirmationtoken.h"
#include "msgi/imessage.h"
#include "msgi/imsgreceiver.h"
#include "msgi/imsgsender.h"

namespace MACI {

class CMsgMACPrepareModeChange : public MSGI::IMessage {
    TQX_MSGI_DECLARE_POOL(CMsgMACPrepareModeChange)
public:
    class CMsgMACPrepareModeChangeSender : public MSGI::IMsgSender {
    public:
        CMsgMACPrepareModeChangeSender();
        using MSGI::IMsgSender::send;
        uint32_t send(SYMI::CConfirmationTokenPtr token, int32_t runMode, int32_t subMode);
    };

    class CMsgMACPrepareModeChangeReceiver : public MSGI::IMsgReceiver {
    public:
        CMsgMACPrepareModeChangeReceiver();
        virtual void onMsgMACPrepareModeChange(CMsgMACPrepareModeChange* message) = 0;
    };

    CMsgMACPrepareModeChange() = default;
    CMsgMACPrepareModeChange(SYMI::CConfirmationTokenPtr token, int32_t runMode, int32_t subMode);

    const char* getClassName() override { return "CMsgMACPrepareModeChange"; }
    void describeAttributes(SERI::ISerContext& context) override;
    void accept(MSGI::IMsgReceiver* receiver) override;
    MSGI::IMsgChannel* getChannel() override;
    // One line with the mode instead of the attribute dump.
    void traceSend(TCSI::CTraceSource& source) override;

    static MSGI::IMsgChannel& channel();
    static MSGI::IMessage* creator(bool pooled);
    static void registerCreator();
    static uint32_t getReceiverCount();
    static uint32_t getSenderCount();

    int32_t getRunMode() const { return runMode_; }
    int32_t getSubMode() const { return subMode_; }
    // A new share of the token (none in a message made by class name).
    SYMI::CConfirmationTokenPtr getConfirmationToken() const { return token_; }

private:
    SYMI::CConfirmationTokenPtr token_;
    int32_t runMode_ = 0;
    int32_t subMode_ = 0;
};

}  // namespace MACI
