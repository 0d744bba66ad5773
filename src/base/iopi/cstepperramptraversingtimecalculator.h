#pragma once
// Tabulates the time a strategy takes for every step count up to a limit.
#include <cstdint>
#include <vector>

#include "iopi/istepperrampstrategy.h"

namespace IOPI {

class CStepperRampTraversingTimeCalculator {
public:
    // Runs the strategy for 1 to |maxSteps| steps; a null strategy is fatal.
    void calculate(const CStepperRampStrategyPtr& strategy, int32_t maxSteps);
    // The longest time any motion up to |steps| steps may take.
    int32_t getTraversingTimeUs(int32_t steps) const { return lookUp(highest_, steps); }
    // The time of exactly |steps| steps.
    int32_t getExactTraversingTimeUs(int32_t steps) const { return lookUp(times_, steps); }

private:
    // Beyond the table: traced, then the last entry.
    int32_t lookUp(const std::vector<int32_t>& table, int32_t steps) const;

    std::vector<int32_t> times_;
    std::vector<int32_t> highest_;
};

}  // namespace IOPI
