#pragma once
// The ramp strategy "EMM_MediumRampExtCmdConfig": extended moves up to the ramp switch position (ramp set 3).
#include "emmcmd/idrivespeedstrategy.h"

namespace EMMCmdNG {

class CExtMediumRampStrategy : public EMMCmd::IDriveSpeedStrategy {
public:
    const char* getClassName() override { return "EMM_MediumRampExtCmdConfig"; }
};

}  // namespace EMMCmdNG
