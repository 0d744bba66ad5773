/*
 * Carries a strategy by name only, from a sender to the receivers. The message does not look the
 * name up, so finding the matching ramp is up to whoever handles it.
 */
#pragma once
// Names the ramp strategy that becomes the fabric feed Y axis's default ramp.
#include <cstdint>
#include <string>

#include "msgi/tmessage.h"

namespace FFYI {

class CMsgFFYStepperStrategy : public MSGI::TMessage<CMsgFFYStepperStrategy, "CMsgFFYStepperStrategy", 8> {
public:
    class CMsgFFYStepperStrategySender : public Sender {
    public:
        using Sender::send;
        uint32_t send(const std::string& strategy) { return sendNew(strategy); }
    };
    class CMsgFFYStepperStrategyReceiver : public Receiver {
    public:
        virtual void onMsgFFYStepperStrategy(const CMsgFFYStepperStrategy& message) = 0;
    };

    // A message built by default carries an empty name.
    CMsgFFYStepperStrategy() = default;
    explicit CMsgFFYStepperStrategy(const std::string& strategy) : strategy_(strategy) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgFFYStepperStrategyReceiver*>(receiver)->onMsgFFYStepperStrategy(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    // Returns a copy, so the caller may keep the name after the message is gone.
    std::string getStrategy() const { return strategy_; }

private:
    std::string strategy_;
};

}  // namespace FFYI
