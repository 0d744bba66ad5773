#pragma once
// Decides when a prepared command may start its motion; shared by all
// commands of an axis.
#include <cstdint>

namespace UHD {

class IStepperCmd;
class IStepperCmdTriggerCB;

class IStepperCmdTrigger {
public:
    virtual ~IStepperCmdTrigger() = default;
    // Forgets an armed command and returns to rest.
    virtual void reset() = 0;
    // The command this trigger started has ended.
    virtual void onCmdDone(IStepperCmd* command) = 0;
    // The time the motion may take.
    virtual int32_t getWindowTimeUs() = 0;
    virtual bool isInWindow() = 0;
    // The command is prepared: fires now or when the condition is met.
    virtual void arm(IStepperCmd* command, IStepperCmdTriggerCB* callback) = 0;

protected:
    IStepperCmdTriggerCB* armed_ = nullptr;
};

}  // namespace UHD
