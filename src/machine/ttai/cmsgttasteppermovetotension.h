#pragma once
// A request to the tension stepper carrying "ThreadTension".
#include <cstdint>

#include "msgi/tmessage.h"

namespace TTAI {

class CMsgTTAStepperMoveToTension
    : public MSGI::TMessage<CMsgTTAStepperMoveToTension, "CMsgTTAStepperMoveToTension", 8> {
public:
    class CMsgTTAStepperMoveToTensionSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(double value) { return sendNew(value); }
    };
    class CMsgTTAStepperMoveToTensionReceiver : public Receiver {
    public:
        virtual void onMsgTTAStepperMoveToTension(const CMsgTTAStepperMoveToTension& message) = 0;
    };

    CMsgTTAStepperMoveToTension() = default;
    explicit CMsgTTAStepperMoveToTension(double value) : value_(value) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgTTAStepperMoveToTensionReceiver*>(receiver)->onMsgTTAStepperMoveToTension(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override {
        MSGI::addAttribute(context, "ThreadTension", value_);
    }

    double getThreadTension() const { return value_; }

private:
    double value_{};
};

}  // namespace TTAI
