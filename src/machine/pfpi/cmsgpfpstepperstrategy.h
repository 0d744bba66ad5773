/*
 * Carries a strategy name as free text from sender to receiver; the name is not checked here, so
 * an unknown or empty one reaches the handler unchanged.
 */
#pragma once
// Names the ramp strategy the presser-foot stepper uses from now on.
#include <cstdint>
#include <string>

#include "msgi/tmessage.h"

namespace PFPI {

class CMsgPFPStepperStrategy : public MSGI::TMessage<CMsgPFPStepperStrategy, "CMsgPFPStepperStrategy", 8> {
public:
    class CMsgPFPStepperStrategySender : public Sender {
    public:
        using Sender::send;
        // The message stores its own copy of the string, so the caller's text may change or end
        // afterwards.
        uint32_t send(const std::string& strategy) { return sendNew(strategy); }
    };
    class CMsgPFPStepperStrategyReceiver : public Receiver {
    public:
        virtual void onMsgPFPStepperStrategy(const CMsgPFPStepperStrategy& message) = 0;
    };

    CMsgPFPStepperStrategy() = default;
    explicit CMsgPFPStepperStrategy(const std::string& strategy) : strategy_(strategy) {}

    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgPFPStepperStrategyReceiver*>(receiver)->onMsgPFPStepperStrategy(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override;

    // The reference points into the message: copy the string if it is needed after the message is
    // gone.
    const std::string& getStrategy() const { return strategy_; }

private:
    std::string strategy_;
};

}  // namespace PFPI
