#pragma once
// A hoop that is attached and holds every position; its centre, start point, offsets and bobbin
// change place are all at 0, its type 1.
#include <cstdint>

#include "ebyi/iebyhoop.h"

namespace testsupport {

class PlainHoop : public EBYI::IEbyHoop {
public:
    int32_t getStartPointOffsetX() override { return 0; }
    int32_t getStartPointOffsetY() override { return 0; }
    int32_t getBobbinChangeX() override { return 0; }
    int32_t getBobbinChangeY() override { return 0; }
    int32_t getHoopType() override { return 1; }
    bool isPositionInHoop(int32_t, int32_t, int32_t) override { return true; }
    bool isPositionInAttachedHoop(int32_t, int32_t) override { return true; }
    bool isPositionInBaseHoop(int32_t, int32_t) override { return true; }
    int32_t getHoopCentreX() override { return 0; }
    int32_t getHoopCentreY() override { return 0; }
    int32_t getStartPointX() override { return 0; }
    int32_t getStartPointY() override { return 0; }
    bool isHoopAttached() override { return true; }
    int32_t checkPositionInHoop6(int32_t, int32_t) override { return 0; }
    int32_t getHoopCentreX2() override { return 0; }
    int32_t getHoopCentreY2() override { return 0; }
    void setHoopType(int32_t) override {}
};

}  // namespace testsupport
