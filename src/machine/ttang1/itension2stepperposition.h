#pragma once
// A mapping between thread tensions (ten times the tension parameter's units)
// and positions of the tension stepper. Stored with a fixed object id 1.
#include <cstdint>

#include "seri/icomplextype.h"

namespace TTANG1 {

class ITension2StepperPosition : public SERI::IComplexType {
public:
    // Reads the calibration again; true when the mapping is usable.
    virtual bool update() = 0;
    virtual bool getDifferenceSteps(double tensionDifference, int32_t& steps) = 0;
    virtual bool getSteps(double tension, int32_t& steps) = 0;
    // The curve without the service offsets; by default the same as getSteps.
    virtual bool getFactorySteps(double tension, int32_t& steps) { return getSteps(tension, steps); }
    virtual bool getTension(int32_t steps, double& tension) = 0;

    uint16_t getObjectId() override { return 1; }
    void setObjectId(uint16_t) override {}

    // trunc(value + 0.5), truncated toward zero.
    static int32_t round(double value);
};

}  // namespace TTANG1
