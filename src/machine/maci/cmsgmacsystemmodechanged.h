#pragma once
// The given mode has been entered; every delivery also updates the current system mode.
#include <cstdint>

#include "msgi/imessage.h"
#include "msgi/imsgreceiver.h"
#include "msgi/imsgsender.h"

namespace MACI {

class CMsgMACSystemModeChanged : public MSGI::IMessage {
    TQX_MSGI_DECLARE_POOL(CMsgMACSystemModeChanged)
public:
    class CMsgMACSystemModeChangedSender : public MSGI::IMsgSender {
    public:
        CMsgMACSystemModeChangedSender();
        using MSGI::IMsgSender::send;
        uint32_t send(int32_t runMode, int32_t subMode);
    };

    class CMsgMACSystemModeChangedReceiver : public MSGI::IMsgReceiver {
    public:
        CMsgMACSystemModeChangedReceiver();
        virtual void onMsgMACSystemModeChanged(CMsgMACSystemModeChanged* message) = 0;
    };

    CMsgMACSystemModeChanged() = default;
    CMsgMACSystemModeChanged(int32_t runMode, int32_t subMode);

    const char* getClassName() override { return "CMsgMACSystemModeChanged"; }
    void describeAttributes(SERI::ISerContext& context) override;
    void accept(MSGI::IMsgReceiver* receiver) override;
    MSGI::IMsgChannel* getChannel() override;
    // One line with the mode instead of the attribute dump.
    void traceSend(TCSI::CTraceSource& source) override;
    // Updates the current system mode, then delivers as every message does.
    bool deliver(MSGI::IMsgReceiverList& list, MSGI::IMsgReceiver* target) override;

    // The mode of the last delivered announcement; (9, 163) before the first.
    static void getCurrentSystemMode(int32_t& runMode, int32_t& subMode);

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
