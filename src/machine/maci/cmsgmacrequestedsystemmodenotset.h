#pragma once
// The requested mode was not entered; (9, 163) for a refused return to the previous mode.
#include <cstdint>

#include "msgi/tmessage.h"

namespace MACI {

class CMsgMACRequestedSystemModeNotSet
    : public MSGI::TMessage<CMsgMACRequestedSystemModeNotSet, "CMsgMACRequestedSystemModeNotSet", 8> {
public:
    class CMsgMACRequestedSystemModeNotSetSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(int32_t runMode, int32_t subMode) { return sendNew(runMode, subMode); }
    };
    class CMsgMACRequestedSystemModeNotSetReceiver : public Receiver {
    public:
        virtual void onMsgMACRequestedSystemModeNotSet(const CMsgMACRequestedSystemModeNotSet& message) = 0;
    };

    CMsgMACRequestedSystemModeNotSet() = default;
    CMsgMACRequestedSystemModeNotSet(int32_t runMode, int32_t subMode) : runMode_(runMode), subMode_(subMode) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgMACRequestedSystemModeNotSetReceiver*>(receiver)->onMsgMACRequestedSystemModeNotSet(*this);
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
