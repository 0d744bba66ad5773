#pragma once
// A request to the tension stepper carrying "PositionSteps".
#include <cstdint>

#include "msgi/tmessage.h"

namespace TTAI {

class CMsgTTAStepperMoveToPosition
    : public MSGI::TMessage<CMsgTTAStepperMoveToPosition, "CMsgTTAStepperMoveToPosition", 8> {
public:
    class CMsgTTAStepperMoveToPositionSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(int32_t value) { return sendNew(value); }
    };
    class CMsgTTAStepperMoveToPositionReceiver : public Receiver {
    public:
        virtual void onMsgTTAStepperMoveToPosition(const CMsgTTAStepperMoveToPosition& message) = 0;
    };

    CMsgTTAStepperMoveToPosition() = default;
    explicit CMsgTTAStepperMoveToPosition(int32_t value) : value_(value) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgTTAStepperMoveToPositionReceiver*>(receiver)->onMsgTTAStepperMoveToPosition(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override {
        MSGI::addAttribute(context, "PositionSteps", value_);
    }

    int32_t getPositionSteps() const { return value_; }

private:
    int32_t value_{};
};

}  // namespace TTAI
