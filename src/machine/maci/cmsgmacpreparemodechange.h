#pragma once
// The system is about to change to the given mode; the change waits for the last share of the token.
#include <cstdint>

#include "msgi/tmessage.h"
#include "symi/cconfirmationtoken.h"

namespace MACI {

class CMsgMACPrepareModeChange : public MSGI::TMessage<CMsgMACPrepareModeChange, "CMsgMACPrepareModeChange", 8> {
public:
    class CMsgMACPrepareModeChangeSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(SYMI::CConfirmationTokenPtr token, int32_t runMode, int32_t subMode) {
            return sendNew(token, runMode, subMode);
        }
    };
    class CMsgMACPrepareModeChangeReceiver : public Receiver {
    public:
        virtual void onMsgMACPrepareModeChange(const CMsgMACPrepareModeChange& message) = 0;
    };

    CMsgMACPrepareModeChange() = default;
    CMsgMACPrepareModeChange(SYMI::CConfirmationTokenPtr token, int32_t runMode, int32_t subMode)
        : token_(token), runMode_(runMode), subMode_(subMode) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgMACPrepareModeChangeReceiver*>(receiver)->onMsgMACPrepareModeChange(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
    // One line with the mode instead of the attribute dump.
    void traceSend(TCSI::CTraceSource& source) override;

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
