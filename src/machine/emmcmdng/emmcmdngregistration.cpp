#include "emmcmdng/emmcmdngregistration.h"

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
}

}  // namespace EMMCmdNG
