#pragma once
// A motion to a target position of the axis. The handler keeps the axis
// position and updates it from the target when the runner reports the command
// done. Move commands come from a pool of 32.
#include <cstddef>
#include <cstdint>

#include "uhd/isteppercmd.h"

namespace IOPI {
class CStepperRampTraversingTimeCalculator;
}

namespace UHD {

class CStepperCmdMove final : public IStepperCmd {
public:
    static constexpr const char* kPoolName = "CStepperCmdMove";

    // position: the handler's axis position; calculator may be null.
    CStepperCmdMove(IStepperCmdTrigger* trigger, IStepperCmdExecutor* executor,
                    const IOPI::CStepperRampStrategyPtr& strategy, int32_t targetPosition, const int32_t& position,
                    const IOPI::CStepperRampTraversingTimeCalculator* calculator = nullptr);

    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);

    // A newer move of the same trigger and executor: its strategy, target and tag.
    bool absorb(IStepperCmd* newer) override;
    int32_t getTargetPosition() override { return target_; }
    // The calculator's time for the steps; without one the strategy's, within
    // the trigger's window time (3000 µs without trigger); 0 without either.
    int32_t calculateMotionTimeUs() override;
    int32_t getStepsToGo() override { return target_ - position_; }
    IOPI::CStepperRampStrategyPtr getRampStrategy() override { return strategy_; }

private:
    IOPI::CStepperRampStrategyPtr strategy_;
    int32_t target_;
    const int32_t& position_;
    const IOPI::CStepperRampTraversingTimeCalculator* calculator_;
};

}  // namespace UHD
