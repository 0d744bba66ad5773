#pragma once
// Told by the speed measuring of every accepted shaft speed, on the main drive's thread.
#include <cstdint>

namespace UMS {

class ISpeedMeasureCB {
public:
    virtual ~ISpeedMeasureCB() = default;
    virtual void onMeasureTime(int32_t) {}
    virtual void onSpeed(int32_t rpm) = 0;
};

}  // namespace UMS
