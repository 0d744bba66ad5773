#pragma once
// A request to the tension stepper carrying "Strategy".
#include <cstdint>
#include <string>

#include "msgi/tmessage.h"

namespace TTAI {

class CMsgTTAStepperStrategy : public MSGI::TMessage<CMsgTTAStepperStrategy, "CMsgTTAStepperStrategy", 8> {
public:
    class CMsgTTAStepperStrategySender : public Sender {
    public:
        using Sender::send;
        uint32_t send(const std::string& value) { return sendNew(value); }
    };
    class CMsgTTAStepperStrategyReceiver : public Receiver {
    public:
        virtual void onMsgTTAStepperStrategy(const CMsgTTAStepperStrategy& message) = 0;
    };

    CMsgTTAStepperStrategy() = default;
    explicit CMsgTTAStepperStrategy(const std::string& value) : value_(value) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgTTAStepperStrategyReceiver*>(receiver)->onMsgTTAStepperStrategy(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override { MSGI::addAttribute(context, "Strategy", value_); }

    const std::string& getStrategy() const { return value_; }

private:
    std::string value_{};
};

}  // namespace TTAI
