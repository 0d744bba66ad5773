#pragma once
// A calibration run of the axis: a number of steps and 10 ms more, after which
// the axis position is set to the position after calibration. The 10 ms are
// timed on the axis thread, which meanwhile takes its other events. Calibration
// commands come from a pool of 32.
#include <cstddef>
#include <cstdint>

#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "uhd/isteppercmd.h"

namespace UHD {

class CStepperCmdCalibrate final : public IStepperCmd, public OMReactive {
public:
    static constexpr const char* kPoolName = "CStepperCmdCalibrate";
    // The time from the end of the steps to the end of the calibration.
    static constexpr int32_t kFinishMs = 10;

    enum EState { idle, finishing };

    // A null executor or thread is fatal; position: the handler's axis
    // position; thread: the axis handler's.
    CStepperCmdCalibrate(IStepperCmdTrigger* trigger, IStepperCmdExecutor* executor,
                         const IOPI::CStepperRampStrategyPtr& strategy, int32_t positionAfterCalibration,
                         int32_t calibrationSteps, int32_t& position, OMThread* thread);
    ~CStepperCmdCalibrate() override;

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
    // The steps are done: kFinishMs later the axis position is set and the end reported.
    void onExecuted() override;

    EState getState() const { return static_cast<EState>(chart_.getCurrentTag(idle)); }

private:
    void finish();

    IOPI::CStepperRampStrategyPtr strategy_;
    int32_t positionAfter_;
    int32_t steps_;
    int32_t& position_;
    OMStatechartOf<CStepperCmdCalibrate> chart_;
};

}  // namespace UHD
