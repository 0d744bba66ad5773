/*
 * Transports a stepper's name with a list of times in microseconds: send builds the message from
 * both, accept passes it to the receiver's handler, and describeAttributes exposes the two values
 * for serialisation.
 */
#pragma once
// The step times of a stepper motion, one per played step, for diagnosis.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "msgi/tmessage.h"

namespace IOPI {

class CMsgIOPStepperTiming : public MSGI::TMessage<CMsgIOPStepperTiming, "CMsgIOPStepperTiming", 8> {
public:
    class CMsgIOPStepperTimingSender : public Sender {
    public:
        using Sender::send;
        uint32_t send(const std::string& stepperName, const std::vector<int32_t>& timesUs) {
            return sendNew(stepperName, timesUs);
        }
    };
    class CMsgIOPStepperTimingReceiver : public Receiver {
    public:
        virtual void onMsgIOPStepperTiming(const CMsgIOPStepperTiming& message) = 0;
    };

    CMsgIOPStepperTiming() = default;
    // Takes both by value and moves them into the members, so the message owns its data and a
    // caller's vector may change afterwards.
    CMsgIOPStepperTiming(std::string stepperName, std::vector<int32_t> timesUs)
        : stepperName_(std::move(stepperName)), timesUs_(std::move(timesUs)) {}

    // The unchecked cast requires a receiver derived from CMsgIOPStepperTimingReceiver.
    void accept(MSGI::IMsgReceiver* receiver) override {
        static_cast<CMsgIOPStepperTimingReceiver*>(receiver)->onMsgIOPStepperTiming(*this);
    }
    void describeAttributes(SERI::ISerContext& context) override {
        MSGI::addAttribute(context, "StepperName", stepperName_);
        SERI::addCollection(context, "SteppingTimesUs", timesUs_);
    }

    // Both getters return references into the message, valid only while it exists.
    const std::string& getStepperName() const { return stepperName_; }
    const std::vector<int32_t>& getSteppingTimesUs() const { return timesUs_; }

private:
    std::string stepperName_;
    std::vector<int32_t> timesUs_;
};

}  // namespace IOPI
