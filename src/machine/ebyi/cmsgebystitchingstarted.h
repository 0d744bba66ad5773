/*
 * Announces an event without data, so a receiver learns that it happened but not for which stitch
 * or layer; those come with the stitching status.
 */
#pragma once
// Stitching started.
#include <cstdint>

#include "msgi/tmessage.h"

namespace EBYI {

class CMsgEBYStitchingStarted : public MSGI::TMessage<CMsgEBYStitchingStarted, "CMsgEBYStitchingStarted", 8> {
public:
    class CMsgEBYStitchingStartedSender : public Sender {
    public:
        using Sender::send;
        uint32_t send() { return sendNew(); }
    };
    class CMsgEBYStitchingStartedReceiver : public Receiver {
    public:
        virtual void onMsgEBYStitchingStarted(const CMsgEBYStitchingStarted& message) = 0;
    };

    CMsgEBYStitchingStarted() = default;

    // Double dispatch: the message picks the callback, so the caller needn't know the message's
    // concrete type.
    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgEBYStitchingStartedReceiver*>(receiver)->onMsgEBYStitchingStarted(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
};

}  // namespace EBYI
