#pragma once
// Told by an executor how the motion of a command went; called on the thread
// on which the motion ends.

namespace UHD {

class IStepperCmdExecutorCB {
public:
    virtual ~IStepperCmdExecutorCB() = default;
    // The motion is over.
    virtual void onExecuted() = 0;
    virtual void onExecutionFailed() {}
    // The motion is prepared.
    virtual void onPrepared() = 0;
};

}  // namespace UHD
