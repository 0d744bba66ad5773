#pragma once
// Prepares and runs the motions of an axis' commands; shared by all commands
// of the axis.
#include "iopi/istepperrampstrategy.h"

namespace UHD {

class IStepperCmd;
class IStepperCmdExecutorCB;

class IStepperCmdExecutor {
public:
    virtual ~IStepperCmdExecutor() = default;
    // Starts the prepared motion.
    virtual void execute(IStepperCmd* command, IStepperCmdExecutorCB* callback) = 0;
    virtual void prepare(IStepperCmd* command, IStepperCmdExecutorCB* callback) = 0;
    // Fatal unless the executor has a version of its own.
    virtual void setRampStrategy(const IOPI::CStepperRampStrategyPtr& strategy);

protected:
    IStepperCmdExecutorCB* callback_ = nullptr;
};

}  // namespace UHD
