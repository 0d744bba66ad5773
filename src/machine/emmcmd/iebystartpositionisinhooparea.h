#pragma once
// Whether a design's start position lies in the attached hoop.
#include <cstdint>

namespace EMMCmd {

class IEbyStartPositionIsInHoopArea {
public:
    virtual ~IEbyStartPositionIsInHoopArea() = default;
    virtual int32_t getHoopType(int32_t, int32_t, int32_t) { return 1; }
    virtual bool checkPosition(int32_t, int32_t) { return false; }
    // Asks the published machine-side hoop; false without one.
    bool isPositionInAttachedHoop(int32_t x, int32_t y);
};

}  // namespace EMMCmd
