#pragma once
// The ramp strategy "EMM_FastRampConfig": axis moves longer than 2.5 mm on those hoops; its lead time is built in.
#include "emmcmd/idrivespeedstrategy.h"

namespace EMMCmdNG {

class CFastRampStrategy : public EMMCmd::IDriveSpeedStrategy {
public:
    const char* getClassName() override { return "EMM_FastRampConfig"; }
    // The linear lead time; the configured cubic is not used.
    double getLeadTimeMs(double x, EMMCmd::CEfSignalUtility& utility) override;
};

}  // namespace EMMCmdNG
