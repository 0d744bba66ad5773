#pragma once
// The simple ramp backwards: its steps add to the steps the tree has to make;
// the receiver must support invertDirection.
#include <cstdint>

#include "iopi/cstepperrampstrategysimpleramp.h"

namespace IOPI {

class CStepperRampStrategySimpleRampInvertedDirection : public CStepperRampStrategySimpleRamp {
public:
    static constexpr const char* kClassName = "CStepperRampStrategySimpleRampInvertedDirection";
    const char* getClassName() override { return kClassName; }
    void generate(int32_t& steps, int32_t& timeUs, IStepperRampCB* cb) override;
    int32_t getStepCount() override { return -static_cast<int32_t>(getRamp().size()); }
};

}  // namespace IOPI
