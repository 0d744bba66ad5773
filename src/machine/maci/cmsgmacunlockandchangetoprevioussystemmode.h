/*
 * Defines a message without data that asks for two steps at once: dropping a lock and going back a
 * mode. Both reach the receiver in a single callback, so a sender need not post two messages and
 * rely on their order.
 */
#pragma once
// Removes one mode-change lock, then returns to the previous mode.
#include <cstdint>

#include "msgi/tmessage.h"

namespace MACI {

class CMsgMACUnlockAndChangeToPreviousSystemMode
    : public MSGI::TMessage<CMsgMACUnlockAndChangeToPreviousSystemMode, "CMsgMACUnlockAndChangeToPreviousSystemMode",
                            32> {
public:
    class CMsgMACUnlockAndChangeToPreviousSystemModeSender : public Sender {
    public:
        using Sender::send;
        uint32_t send() { return sendNew(); }
    };
    class CMsgMACUnlockAndChangeToPreviousSystemModeReceiver : public Receiver {
    public:
        virtual void onMsgMACUnlockAndChangeToPreviousSystemMode(
            const CMsgMACUnlockAndChangeToPreviousSystemMode& message) = 0;
    };

    CMsgMACUnlockAndChangeToPreviousSystemMode() = default;

    // The cast is unchecked, so the receiver must derive from this message's own receiver class.
    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgMACUnlockAndChangeToPreviousSystemModeReceiver*>(receiver)
            ->onMsgMACUnlockAndChangeToPreviousSystemMode(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
};

}  // namespace MACI
