#pragma once
// A calibration run of the axis: a number of steps, after which the axis
// position is set to the position after calibration. Calibration commands
// come from a pool of 32.
#include <cstddef>
#include <cstdint>

#include "uhd/isteppercmd.h"

namespace UHD {

class CStepperCmdCalibrate final : public IStepperCmd {
public:
    static constexpr const char* kPoolName = "CStepperCmdCalibrate";

    // A null executor is fatal; position: the handler's axis position.
    CStepperCmdCalibrate(IStepperCmdTrigger* trigger, IStepperCmdExecutor* executor,
                         const IOPI::CStepperRampStrategyPtr& strategy, int32_t positionAfterCalibration,
                         int32_t calibrationSteps, int32_t& position);

    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);

    // A newer calibration of the same trigger and executor: its strategy,
    // position, steps and tag.
    bool absorb(IStepperCmd* newer) override;
    int32_t getTargetPosition() override { return positionAfter_; }
    // 10000 µs plus the time the strategy's steps take; 0 without strategy.
    int32_t calculateMotionTimeUs() override;
    int32_t getStepsToGo() override { return steps_; }
    IOPI::CStepperRampStrategyPtr getRampStrategy() override { return strategy_; }
    // Waits 10 ms, sets the axis position, then reports the end.
    void onExecuted() override;

private:
    IOPI::CStepperRampStrategyPtr strategy_;
    int32_t positionAfter_;
    int32_t steps_;
    int32_t& position_;
};

}  // namespace UHD
