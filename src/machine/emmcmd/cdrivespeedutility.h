#pragma once
// Acceleration and deceleration limits over the planning queue
// ("EMM_DriveSpeedUtility").
#include <cstdint>

#include "emmcmd/cdrivespeeditem.h"
#include "seri/icomplextype.h"

namespace EMMCmd {

class CDriveSpeedUtility : public SERI::IComplexType {
public:
    const char* getClassName() override { return "EMM_DriveSpeedUtility"; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return 1; }
    void setObjectId(uint16_t) override {}

    // The highest speed the next item may plan after an item at rpm.
    int32_t getAccelerationLimit(int32_t rpm) const;
    // The highest speed from which the drive comes down to rpm within one item.
    int32_t getDecelerationLimit(int32_t rpm) const;
    // Backward pass after an item was appended.
    void limitDeceleration(CDriveSpeedItemQueue& queue) const;
    // Lowers a short peak at position; reads positions - 3 to + 3.
    void smoothPeak(CDriveSpeedItemQueue& queue, int32_t position) const;

    int32_t maxAcceleration = 30000;
    int32_t maxAccelerationPerRotation = 150;
    int32_t maxDecceleration = 30000;
    int32_t maxDeccelerationPerRotation = 150;
};

}  // namespace EMMCmd
