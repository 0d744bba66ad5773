/*
 * Signals a request by its arrival alone: there is no tension value or flag in it, so the amount
 * isn't something the sender can choose.
 */
#pragma once
// Raises the thread tension when embroidery starts.
#include <cstdint>

#include "msgi/tmessage.h"

namespace EBYI {

class CMsgEBYIncreaseThreadTensionOnEbyStart
    : public MSGI::TMessage<CMsgEBYIncreaseThreadTensionOnEbyStart, "CMsgEBYIncreaseThreadTensionOnEbyStart", 8> {
public:
    class CMsgEBYIncreaseThreadTensionOnEbyStartSender : public Sender {
    public:
        using Sender::send;
        uint32_t send() { return sendNew(); }
    };
    class CMsgEBYIncreaseThreadTensionOnEbyStartReceiver : public Receiver {
    public:
        virtual void onMsgEBYIncreaseThreadTensionOnEbyStart(const CMsgEBYIncreaseThreadTensionOnEbyStart& message) = 0;
    };

    CMsgEBYIncreaseThreadTensionOnEbyStart() = default;

    // Called with the base receiver type; the static_cast recovers the specific one without a
    // runtime check, so only receivers of this message may be passed.
    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgEBYIncreaseThreadTensionOnEbyStartReceiver*>(receiver)->onMsgEBYIncreaseThreadTensionOnEbyStart(
            *this);
    }
    void describeAttributes(SERI::ISerContext& context) override;
};

}  // namespace EBYI
