/*
 * Makes the package's messages and script commands known to their factories in a single call. The
 * messages go through one variadic template call, the commands through their own static
 * registerCreator. The header of every listed class is included because its full definition is
 * needed here, so a new class takes both an include and an entry.
 */
#include "umsi/umsiregistration.h"

#include "umsi/ccmdumscheckdrivestate.h"
#include "umsi/ccmdumscontextwindowreached.h"
#include "umsi/ccmdumsdisablestart.h"
#include "umsi/ccmdumsmovetowindow.h"
#include "umsi/ccmdumsbeforestart.h"
#include "umsi/ccmdumscalibration55rpm.h"
#include "umsi/ccmdumscalibrationcalculate.h"
#include "umsi/ccmdumscalibrationgetspeed.h"
#include "umsi/ccmdumscheckdrivedisable.h"
#include "umsi/ccmdumscheckresult.h"
#include "umsi/ccmdumsdelaystart.h"
#include "umsi/ccmdumslockdrive.h"
#include "umsi/ccmdumspositionsetmaxspeed.h"
#include "umsi/ccmdumsstartmovetowindow.h"
#include "umsi/ccmdumscontextwindowregister.h"
#include "umsi/ccmdumspositionwindowreached.h"
#include "umsi/ccmdumswindowstateinmodetovariable.h"
#include "umsi/ccmdumswindowstatetovariable.h"
#include "umsi/cmsgumsdisablestart.h"
#include "umsi/cmsgumsdisablestartresult.h"
#include "umsi/cmsgumsdrivestate.h"
#include "umsi/cmsgumshammerforbid.h"
#include "umsi/cmsgumsimmediatelybeforestart.h"
#include "umsi/cmsgumsimmediatelybeforestartfailed.h"
#include "umsi/cmsgumsimmediatelybeforestartok.h"
#include "umsi/cmsgumsmovetowindow.h"
#include "umsi/cmsgumsmovetowindowfast.h"
#include "umsi/cmsgumsovercurrentcontrol.h"
#include "umsi/cmsgumspositionadjustwindowsize.h"
#include "umsi/cmsgumspositionregisterwindow.h"
#include "umsi/cmsgumspositionsetmaxspeed.h"
#include "umsi/cmsgumspositionsetminwindowtime.h"
#include "umsi/cmsgumspositionwindowreached.h"
#include "umsi/cmsgumsresult.h"

namespace UMSI {

// An entry left out still compiles, because nothing here checks the lists for completeness.
void registerCreators() {
    // The four messages that registerMessageCreators registers are in this list too, next to those
    // for moves, window settings and the steps just before a start.
    MSGI::registerMessageClasses<CMsgUMSDisableStart, CMsgUMSDriveState, CMsgUMSDisableStartResult,
                                 CMsgUMSPositionWindowReached, CMsgUMSMoveToWindow, CMsgUMSMoveToWindowFast,
                                 CMsgUMSResult, CMsgUMSPositionRegisterWindow, CMsgUMSPositionSetMinWindowTime,
                                 CMsgUMSPositionSetMaxSpeed, CMsgUMSPositionAdjustWindowSize, CMsgUMSOverCurrentControl,
                                 CMsgUMSHammerForbid, CMsgUMSImmediatelyBeforeStart, CMsgUMSImmediatelyBeforeStartOk,
                                 CMsgUMSImmediatelyBeforeStartFailed>();
    // Each command class has its own line, so adding or dropping one does not touch the others.
    // Related commands are separate entries: CCmdUMSMoveToWindow and CCmdUMSStartMoveToWindow, for
    // instance, are distinct classes and each needs its own call.
    CCmdUMSPositionWindowReached::registerCreator();
    CCmdUMSContextWindowRegister::registerCreator();
    CCmdUMSContextWindowReached::registerCreator();
    CCmdUMSWindowStateToVariable::registerCreator();
    CCmdUMSWindowStateInModeToVariable::registerCreator();
    CCmdUMSMoveToWindow::registerCreator();
    CCmdUMSCheckDriveState::registerCreator();
    CCmdUMSDisableStart::registerCreator();
    CCmdUMSStartMoveToWindow::registerCreator();
    CCmdUMSCheckResult::registerCreator();
    CCmdUMSPositionSetMaxSpeed::registerCreator();
    CCmdUMSCheckDriveDisable::registerCreator();
    CCmdUMSLockDrive::registerCreator();
    CCmdUMSBeforeStart::registerCreator();
    CCmdUMSDelayStart::registerCreator();
    CCmdUMSCalibrationGetSpeed::registerCreator();
    CCmdUMSCalibrationCalculate::registerCreator();
    CCmdUMSCalibration55rpm::registerCreator();
}

}  // namespace UMSI
