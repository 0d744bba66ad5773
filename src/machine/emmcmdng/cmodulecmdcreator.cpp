#include "emmcmdng/cmodulecmdcreator.h"

#include "emmcmdng/cebystartpositionisinhooparea.h"
#include "emmcmdng/cgetebyhooptype.h"
#include "emmcmdng/cmodulemoveparameters.h"
#include "emmcmdng/cmovemoduledriverunning.h"
#include "emmcmdng/cmovemoduleoffset.h"
#include "emmcmdng/cmovemoduletoreferenceposition.h"

namespace EMMCmdNG {

EMMCmd::IGetEbyHoopType* CModuleCmdCreator::createGetEbyHoopType() { return new CGetEbyHoopType(); }

EMMCmd::IEbyStartPositionIsInHoopArea* CModuleCmdCreator::createEbyStartPositionIsInHoopArea() {
    return new CEbyStartPositionIsInHoopArea();
}

EMMCmd::IMoveModuleDriveRunning* CModuleCmdCreator::createMoveModuleDriveRunning() {
    return new CMoveModuleDriveRunning();
}

EMMCmd::IMoveModuleOffset* CModuleCmdCreator::createMoveModuleOffset() { return new CMoveModuleOffset(); }

EMMCmd::IModuleMoveParameters* CModuleCmdCreator::createModuleMoveParameters() { return new CModuleMoveParameters(); }

EMMCmd::IMoveModuleToReferencePosition* CModuleCmdCreator::createMoveModuleToReferencePosition() {
    return new CMoveModuleToReferencePosition();
}

}  // namespace EMMCmdNG
