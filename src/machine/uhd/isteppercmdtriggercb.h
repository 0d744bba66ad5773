#pragma once
// Told by a trigger that the armed command may start its motion.

namespace UHD {

class IStepperCmdTriggerCB {
public:
    virtual ~IStepperCmdTriggerCB() = default;
    virtual void onTriggered() = 0;
};

}  // namespace UHD
