#include "emmcmd/emmcmdregistration.h"

#include "emmcmd/ccmdemmcmdusercancelled.h"
#include "emmcmd/ccmdemmdesignloaded.h"
#include "emmcmd/ccmdemmebystartpositionisinhooparea.h"
#include "emmcmd/ccmdemmextmovemoduledriverunning.h"
#include "emmcmd/ccmdemmextmovemoduletoreferenceposition.h"
#include "emmcmd/ccmdemmgetandsethooptype.h"
#include "emmcmd/ccmdemmgeteepromparameter.h"
#include "emmcmd/ccmdemminitialisestitchdatabuffer.h"
#include "emmcmd/ccmdemmmodulemoveparameterstovariable.h"
#include "emmcmd/ccmdemmmovemoduledriverunning.h"
#include "emmcmd/ccmdemmmovemoduleoffset.h"
#include "emmcmd/ccmdemmmovemoduletohoopposition.h"
#include "emmcmd/ccmdemmmovemoduletoreferenceposition.h"
#include "emmcmd/ccmdemmsenddatawaitacknowledge.h"
#include "emmcmd/ccmdemmsenddatawaitresponse.h"
#include "emmcmd/ccmdemmseteepromparameter.h"
#include "emmcmd/ccmdemmsethooppositions.h"
#include "emmcmd/ccmdemmstitchdatatovariable.h"
#include "emmcmd/ccmdemmstitchingstatus.h"

namespace EMMCmd {

void registerCreators() {
    CCmdEMMCmdUserCancelled::registerCreator();
    CCmdEMMDesignLoaded::registerCreator();
    CCmdEMMEbyStartPositionIsInHoopArea::registerCreator();
    CCmdEMMExtMoveModuleDriveRunning::registerCreator();
    CCmdEMMExtMoveModuleToReferencePosition::registerCreator();
    CCmdEMMGetAndSetHoopType::registerCreator();
    CCmdEMMGetEepromParameter::registerCreator();
    CCmdEMMInitialiseStitchDataBuffer::registerCreator();
    CCmdEMMModuleMoveParametersToVariable::registerCreator();
    CCmdEMMMoveModuleDriveRunning::registerCreator();
    CCmdEMMMoveModuleOffset::registerCreator();
    CCmdEMMMoveModuleToHoopPosition::registerCreator();
    CCmdEMMMoveModuleToReferencePosition::registerCreator();
    CCmdEMMSendDataWaitAcknowledge::registerCreator();
    CCmdEMMSendDataWaitResponse::registerCreator();
    CCmdEMMSetEepromParameter::registerCreator();
    CCmdEMMSetHoopPositions::registerCreator();
    CCmdEMMStitchDataToVariable::registerCreator();
    CCmdEMMStitchingStatus::registerCreator();
}

}  // namespace EMMCmd
