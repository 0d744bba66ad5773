#pragma once
// Records the step times of a stepper's prepared motions and sends them as
// CMsgIOPStepperTiming.
#include <cstdint>
#include <string>
#include <vector>

#include "iopi/cmsgiopsteppertiming.h"
#include "iopi/istepperrampstrategy.h"

namespace UHD {

class CIOPDiagnosticStepper : public IOPI::IStepperRampStrategy::IStepperRampCB,
                              public IOPI::CMsgIOPStepperTiming::CMsgIOPStepperTimingSender {
public:
    explicit CIOPDiagnosticStepper(std::string stepperName);

    void setRampStrategy(const IOPI::CStepperRampStrategyPtr& strategy) { strategy_ = strategy; }
    // Generates the motion and sends its step times; false without a strategy.
    bool recordMotion(int32_t steps, int32_t timeUs);

    void beginCommandBlock(int32_t repeat) override { repeat_ = repeat; }
    void addStepTimeUs(uint16_t us) override;

private:
    int32_t repeat_ = 0;
    IOPI::CStepperRampStrategyPtr strategy_;
    std::string name_;
    std::vector<int32_t> times_;
};

}  // namespace UHD
