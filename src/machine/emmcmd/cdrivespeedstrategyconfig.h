#pragma once
// How the module moves under one ramp strategy ("CEmmSpeedStrategyConfig"):
// ramp times and steps, the highest step frequency and the lead-time cubic.
#include <cstdint>

#include "seri/icomplextype.h"

namespace EMMCmd {

class CDriveSpeedStrategyConfig : public SERI::IComplexType {
public:
    const char* getClassName() override { return "CEmmSpeedStrategyConfig"; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return id_; }
    void setObjectId(uint16_t id) override { id_ = id; }

    double accelerationRampSteps = 0.0;
    double accelerationRampTime = 0.0;
    double decelerationRampSteps = 0.0;
    double decelerationRampTime = 0.0;
    double interpolValc = 0.0;
    double interpolValx = 0.0;
    double interpolValx2 = 0.0;
    double interpolValx3 = 0.0;
    double maxMoveFrequence = 0.0;

private:
    uint16_t id_ = 1;

public:
    double reserveTime = 0.0;
};

}  // namespace EMMCmd
