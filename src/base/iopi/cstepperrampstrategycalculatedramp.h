#pragma once
// A ramp computed from "MaxStepUs" down to "MinStepUs" and back, in 8.8 fixed
// point after c(n) = c(n-1) - 2 c(n-1) / (4n + 1). The strategies named by
// "StrategyNameAfterAcceleration" and "StrategyNameBeforeDecceleration" run
// (with 0 steps) around the constant phase.
#include <cstdint>
#include <string>

#include "iopi/istepperrampstrategy.h"

namespace IOPI {

class CStepperRampStrategyCalculatedRamp : public IStepperRampStrategy {
public:
    static constexpr const char* kClassName = "CStepperRampStrategyCalculatedRamp";
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    // Makes exactly steps steps (none for fewer than 1).
    void generate(int32_t& steps, int32_t& timeUs, IStepperRampCB* cb) override;
    int32_t getStepCount() override { return 1; }
    void resolveReferences(IStepperRampStrategy* root) override;

    void setStepTimes(uint16_t maxStepUs, uint16_t minStepUs) {
        maxStepUs_ = maxStepUs;
        minStepUs_ = minStepUs;
    }

private:
    void runBetween(const CStepperRampStrategyPtr& strategy, IStepperRampCB* cb);

    uint16_t minStepUs_ = 1;
    uint16_t maxStepUs_ = 1;
    std::string afterAccelerationName_;
    std::string beforeDecelerationName_;
    CStepperRampStrategyPtr afterAcceleration_;
    CStepperRampStrategyPtr beforeDeceleration_;
};

}  // namespace IOPI
