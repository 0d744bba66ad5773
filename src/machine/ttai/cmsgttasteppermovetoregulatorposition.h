#pragma once
// A request to the tension stepper without fields.
#include <cstdint>

#include "msgi/tmessage.h"

namespace TTAI {

class CMsgTTAStepperMoveToRegulatorPosition
    : public MSGI::TMessage<CMsgTTAStepperMoveToRegulatorPosition, "CMsgTTAStepperMoveToRegulatorPosition", 8> {
public:
    class CMsgTTAStepperMoveToRegulatorPositionSender : public Sender {
    public:
        using Sender::send;
        uint32_t send() { return sendNew(); }
    };
    class CMsgTTAStepperMoveToRegulatorPositionReceiver : public Receiver {
    public:
        virtual void onMsgTTAStepperMoveToRegulatorPosition(const CMsgTTAStepperMoveToRegulatorPosition& message) = 0;
    };

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgTTAStepperMoveToRegulatorPositionReceiver*>(receiver)->onMsgTTAStepperMoveToRegulatorPosition(
            *this);
    }
    void describeAttributes(SERI::ISerContext&) override {}
};

}  // namespace TTAI
