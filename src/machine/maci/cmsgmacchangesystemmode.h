/*
 * Carries a run mode and a sub mode from sender to receiver: the sender's two-argument send builds
 * the message, and accept passes it to the receiver's handler.
 */
#pragma once
// Request to enter the given mode.
#include <cstdint>

#include "msgi/tmessage.h"

namespace MACI {

class CMsgMACChangeSystemMode : public MSGI::TMessage<CMsgMACChangeSystemMode, "CMsgMACChangeSystemMode", 32> {
public:
    class CMsgMACChangeSystemModeSender : public Sender {
    public:
        using Sender::send;
        // The using declaration above keeps the inherited send overloads visible, which this one
        // would otherwise hide.
        uint32_t send(int32_t runMode, int32_t subMode) { return sendNew(runMode, subMode); }
    };
    class CMsgMACChangeSystemModeReceiver : public Receiver {
    public:
        virtual void onMsgMACChangeSystemMode(const CMsgMACChangeSystemMode& message) = 0;
    };

    CMsgMACChangeSystemMode() = default;
    CMsgMACChangeSystemMode(int32_t runMode, int32_t subMode) : runMode_(runMode), subMode_(subMode) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        // The cast is unchecked, so only a receiver of this message's own type may be passed in.
        static_cast<CMsgMACChangeSystemModeReceiver*>(receiver)->onMsgMACChangeSystemMode(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
    // One line with the mode instead of the attribute dump.
    void traceSend(TCSI::CTraceSource& source) override;

    int32_t getRunMode() const { return runMode_; }
    int32_t getSubMode() const { return subMode_; }

private:
    int32_t runMode_ = 0;
    int32_t subMode_ = 0;
};

}  // namespace MACI
