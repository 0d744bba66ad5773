/*
 * Defines the hoop detection request, which has no fields, with the sender that publishes it and
 * the receiver callback that accept calls.
 */
#pragma once
// Detects the attached hoop; the answer is the next hoop status.
#include <cstdint>

#include "msgi/tmessage.h"

namespace EBYI {

class CMsgEBYDetectHoop : public MSGI::TMessage<CMsgEBYDetectHoop, "CMsgEBYDetectHoop", 8> {
public:
    class CMsgEBYDetectHoopSender : public Sender {
    public:
        using Sender::send;
        // Stands beside the inherited send overloads, which the using declaration keeps visible;
        // without it this one would hide them.
        uint32_t send() { return sendNew(); }
    };
    class CMsgEBYDetectHoopReceiver : public Receiver {
    public:
        virtual void onMsgEBYDetectHoop(const CMsgEBYDetectHoop& message) = 0;
    };

    CMsgEBYDetectHoop() = default;

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgEBYDetectHoopReceiver*>(receiver)->onMsgEBYDetectHoop(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
};

}  // namespace EBYI
