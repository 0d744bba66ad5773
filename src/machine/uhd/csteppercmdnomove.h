#pragma once
// A command without motion (the executor still prepares and runs it, with
// no steps): it never absorbs, and its target is the current axis position.
#include <cstdint>

#include "uhd/isteppercmd.h"

namespace UHD {

class CStepperCmdNoMove : public IStepperCmd {
public:
    CStepperCmdNoMove(IStepperCmdTrigger* trigger, IStepperCmdExecutor* executor,
                      const IOPI::CStepperRampStrategyPtr& strategy, const int32_t& position);

    bool absorb(IStepperCmd*) override { return false; }
    int32_t getTargetPosition() override { return position_; }
    int32_t calculateMotionTimeUs() override { return 0; }
    int32_t getStepsToGo() override { return 0; }
    IOPI::CStepperRampStrategyPtr getRampStrategy() override { return strategy_; }

private:
    IOPI::CStepperRampStrategyPtr strategy_;
    const int32_t& position_;
};

}  // namespace UHD
