#pragma once
// What the dynamic tension needs of the stepper handler: the travel time of a
// tension change and the setting of tension and offset.
#include <cstdint>

namespace TTANG1 {

class ITensionSetter {
public:
    virtual ~ITensionSetter() = default;
    // True when the move was started and no tension move was running.
    virtual bool setTension(double tension, double offset) = 0;
    // µs the stepper needs for the steps of a tension difference.
    virtual int32_t getSteppingTimeUs(double tensionDifference) = 0;
};

}  // namespace TTANG1
