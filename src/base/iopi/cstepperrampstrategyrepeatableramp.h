#pragma once
// Repeats its children as often as the steps allow, in blocks of at most 255.
#include <cstdint>

#include "iopi/cstepperrampstrategywithchildren.h"

namespace IOPI {

class CStepperRampStrategyRepeatableRamp : public CStepperRampStrategyWithChildren {
public:
    static constexpr const char* kClassName = "CStepperRampStrategyRepeatableRamp";
    const char* getClassName() override { return kClassName; }
    void generate(int32_t& steps, int32_t& timeUs, IStepperRampCB* cb) override;
    int32_t getStepCount() override { return 0; }
};

}  // namespace IOPI
