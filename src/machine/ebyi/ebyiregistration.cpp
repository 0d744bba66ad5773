/*
 * Makes the package's messages, commands and script constants known to the registries that look
 * them up. The message classes go in as one list of template arguments, while each command class
 * is asked to register itself. The script constants follow: the stop reasons from their table,
 * then the lock number. A class that is merely included above is not registered; it also needs its
 * entry or call in registerCreators.
 */
#include "ebyi/ebyiregistration.h"

#include "cmdi/cscriptconstants.h"

#include "ebyi/ccmdebycalibratemodule.h"
#include "ebyi/ccmdebydetecthoop.h"
#include "ebyi/ccmdebymovemodulerelative.h"
#include "ebyi/ccmdebymovehooptodefinedposition.h"
#include "ebyi/ccmdebyclearhoopstatus.h"
#include "ebyi/ccmdebygethoopposition.h"
#include "ebyi/ccmdebyloaddesign.h"
#include "ebyi/cmsgebysetuartdevicebaudrate.h"
#include "ebyi/cmsgebysenddata.h"
#include "ebyi/cmsgebyreceivedata.h"
#include "ebyi/cmsgebymovehooptoposition.h"
#include "ebyi/cmsgebyembroiderytimes.h"
#include "ebyi/cmsgebycalibratemodule.h"
#include "ebyi/cmsgebymovetodefinedposition.h"
#include "ebyi/cmsgebystitchingstatus.h"
#include "ebyi/cmsgebystitchingstopped.h"
#include "ebyi/cmsgebyrunningisallowed.h"
#include "ebyi/cmsgebymovehooptopositionandsetstitchindex.h"
#include "ebyi/cmsgebydetecthoop.h"
#include "ebyi/cmsgebyhoopposition.h"
#include "ebyi/cmsgebyincreasethreadtensiononebystart.h"
#include "ebyi/cmsgebywritestitchindextoeeprom.h"
#include "ebyi/cmsgebytracebufferelement.h"
#include "ebyi/cmsgebystitchdata.h"
#include "ebyi/cmsgebytriggerthreadtensionstrategy.h"
#include "ebyi/cmsgebystitchingstarted.h"
#include "ebyi/cmsgebymodulesensorsactivestate.h"
#include "ebyi/cmsgebyhoopstatus.h"
#include "ebyi/cmsgebyerrorcode.h"
#include "ebyi/stopreason.h"

namespace EBYI {

void registerCreators() {
    // The classes are template arguments, so a new message type is added to this list and needs no
    // call of its own.
    MSGI::registerMessageClasses<
        CMsgEBYSetUartDeviceBaudrate, CMsgEBYSendData, CMsgEBYReceiveData, CMsgEBYMoveHoopToPosition,
        CMsgEBYEmbroideryTimes, CMsgEBYCalibrateModule, CMsgEBYMoveToDefinedPosition, CMsgEBYStitchingStatus,
        CMsgEBYStitchingStopped, CMsgEBYRunningIsAllowed, CMsgEBYMoveHoopToPositionAndSetStitchIndex, CMsgEBYDetectHoop,
        CMsgEBYHoopPosition, CMsgEBYIncreaseThreadTensionOnEbyStart, CMsgEBYWriteStitchIndexToEeprom,
        CMsgEBYTraceBufferElement, CMsgEBYStitchData, CMsgEBYTriggerThreadTensionStrategy, CMsgEBYStitchingStarted,
        CMsgEBYModuleSensorsActiveState, CMsgEBYHoopStatus, CMsgEBYErrorCode>();
    // Commands have no common list: each has a static registerCreator, and a new command needs
    // another such call here.
    CCmdEBYCalibrateModule::registerCreator();
    CCmdEBYDetectHoop::registerCreator();
    CCmdEBYMoveModuleRelative::registerCreator();
    CCmdEBYMoveHoopToDefinedPosition::registerCreator();
    CCmdEBYClearHoopStatus::registerCreator();
    CCmdEBYGetHoopPosition::registerCreator();
    CCmdEBYLoadDesign::registerCreator();
    // Scripts can use the stop reasons by name. The loop takes each name and value from
    // kStopReasonNames, so an entry added to that table reaches the scripts without a change here.
    for (const CStopReasonName& reason : kStopReasonNames)
        CMDI::CScriptConstants::getInstance().add(reason.name, reason.value);
    // The lock every embroidery script holds for its exchanges with the module (CCmdLock's "Id").
    CMDI::CScriptConstants::getInstance().add("Lock.EmbroideryModule", 27);
}

}  // namespace EBYI
