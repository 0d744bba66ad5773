#pragma once
// Makes the module operation objects of this machine generation.
#include "emmcmd/imodulecmdcreator.h"

namespace EMMCmdNG {

class CModuleCmdCreator : public EMMCmd::IModuleCmdCreator {
public:
    EMMCmd::IGetEbyHoopType* createGetEbyHoopType() override;
    EMMCmd::IEbyStartPositionIsInHoopArea* createEbyStartPositionIsInHoopArea() override;
    EMMCmd::IMoveModuleDriveRunning* createMoveModuleDriveRunning() override;
    EMMCmd::IMoveModuleOffset* createMoveModuleOffset() override;
    EMMCmd::IModuleMoveParameters* createModuleMoveParameters() override;
    EMMCmd::IMoveModuleToReferencePosition* createMoveModuleToReferencePosition() override;
};

}  // namespace EMMCmdNG
