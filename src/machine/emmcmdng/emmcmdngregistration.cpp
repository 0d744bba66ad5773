#include "emmcmdng/emmcmdngregistration.h"

#include "emmcmdng/ccmdemmcalibrationwithhoopallowed.h"
#include "emmcmdng/ccmdemmmovemodulewithhoopattached.h"
#include "emmcmdng/ccmdemmhoopstatehaschanged.h"
#include "emmcmdng/ccmdemmgetandsetmodulesensorsstate.h"
#include "emmcmdng/ccmdemmgeterrorcode.h"
#include "emmcmdng/ccmdemmgetfirmwareversion.h"
#include "emmcmdng/ccmdemmgetmoduleposition.h"
#include "emmcmdng/ccmdemmgetmodulesensorsactivestate.h"
#include "emmcmdng/ccmdemmmoduleinhoopexchangeposition.h"
#include "emmcmdng/ccmdemmsenddata.h"
#include "emmcmdng/ccmdemmsendfiledata.h"
#include "emmcmdng/ccmdemmwaitcmdconfirmation.h"

namespace EMMCmdNG {

void registerCreators() {
    CCmdEMMGetModuleSensorsActiveState::registerCreator();
    CCmdEMMGetAndSetModuleSensorsState::registerCreator();
    CCmdEMMWaitCmdConfirmation::registerCreator();
    CCmdEMMSendData::registerCreator();
    CCmdEMMSendFileData::registerCreator();
    CCmdEMMGetErrorCode::registerCreator();
    CCmdEMMGetFirmwareVersion::registerCreator();
    CCmdEMMGetModulePosition::registerCreator();
    CCmdEMMModuleInHoopExchangePosition::registerCreator();
    CCmdEMMHoopStateHasChanged::registerCreator();
    CCmdEMMMoveModuleWithHoopAttached::registerCreator();
    CCmdEMMCalibrationWithHoopAllowed::registerCreator();
}

}  // namespace EMMCmdNG
