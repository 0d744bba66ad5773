/*
 * Defines a message without data whose type alone is the request. A sender posts it through
 * sendNew, and accept hands it to the matching callback of the receiver.
 */
#pragma once
// Returns to the previous mode.
#include <cstdint>

#include "msgi/tmessage.h"

namespace MACI {

class CMsgMACChangeToPreviousSystemMode
    : public MSGI::TMessage<CMsgMACChangeToPreviousSystemMode, "CMsgMACChangeToPreviousSystemMode", 32> {
public:
    class CMsgMACChangeToPreviousSystemModeSender : public Sender {
    public:
        using Sender::send;
        uint32_t send() { return sendNew(); }
    };
    class CMsgMACChangeToPreviousSystemModeReceiver : public Receiver {
    public:
        virtual void onMsgMACChangeToPreviousSystemMode(const CMsgMACChangeToPreviousSystemMode& message) = 0;
    };

    CMsgMACChangeToPreviousSystemMode() = default;

    // The cast is unchecked, so the receiver passed in must derive from this message's own
    // receiver class.
    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgMACChangeToPreviousSystemModeReceiver*>(receiver)->onMsgMACChangeToPreviousSystemMode(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
};

}  // namespace MACI
