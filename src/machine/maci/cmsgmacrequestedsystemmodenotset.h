#pragma once
// The requested mode was not entered; (9, 163) for a refused return to the previous mode.
#include <cstdint>

#include "msgi/imessage.h"
#include "msgi/imsgreceiver.h"
#include "msgi/imsgsender.h"

namespace MACI {

class CMsgMACRequestedSystemModeNotSet : public MSGI::IMessage {
    TQX_MSGI_DECLARE_POOL(CMsgMACRequestedSystemModeNotSet)
public:
    class CMsgMACRequestedSystemModeNotSetSender : public MSGI::IMsgSender {
    public:
        CMsgMACRequestedSystemModeNotSetSender();
        using MSGI::IMsgSender::send;
        uint32_t send(int32_t runMode, int32_t subMode);
    };

    class CMsgMACRequestedSystemModeNotSetReceiver : public MSGI::IMsgReceiver {
    public:
        CMsgMACRequestedSystemModeNotSetReceiver();
        virtual void onMsgMACRequestedSystemModeNotSet(CMsgMACRequestedSystemModeNotSet* message) = 0;
    };

    CMsgMACRequestedSystemModeNotSet() = default;
    CMsgMACRequestedSystemModeNotSet(int32_t runMode, int32_t subMode);

    const char* getClassName() override { return "CMsgMACRequestedSystemModeNotSet"; }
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

private:
    int32_t runMode_ = 0;
    int32_t subMode_ = 0;
};

}  // namespace MACI
