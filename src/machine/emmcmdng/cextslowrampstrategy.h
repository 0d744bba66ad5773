#pragma once
// The ramp strategy "EMM_SlowRampExtCmdConfig": extended moves beyond the ramp switch position (ramp set 4).
#include "emmcmd/idrivespeedstrategy.h"

namespace EMMCmdNG {

class CExtSlowRampStrategy : public EMMCmd::IDriveSpeedStrategy {
public:
    const char* getClassName() override { return "EMM_SlowRampExtCmdConfig"; }
};

}  // namespace EMMCmdNG
