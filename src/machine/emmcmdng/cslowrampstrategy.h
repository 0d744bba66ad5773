#pragma once
// The ramp strategy "EMM_SlowRampConfig": axis moves of at most 2.5 mm on hoops without the extended move command.
#include "emmcmd/idrivespeedstrategy.h"

namespace EMMCmdNG {

class CSlowRampStrategy : public EMMCmd::IDriveSpeedStrategy {
public:
    const char* getClassName() override { return "EMM_SlowRampConfig"; }
};

}  // namespace EMMCmdNG
