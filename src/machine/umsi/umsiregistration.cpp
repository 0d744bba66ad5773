#include "umsi/umsiregistration.h"

#include "umsi/ccmdumscontextwindowreached.h"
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

void registerCreators() {
    MSGI::registerMessageClasses<CMsgUMSDisableStart, CMsgUMSDriveState, CMsgUMSDisableStartResult,
                                 CMsgUMSPositionWindowReached, CMsgUMSMoveToWindow, CMsgUMSMoveToWindowFast,
                                 CMsgUMSResult, CMsgUMSPositionRegisterWindow, CMsgUMSPositionSetMinWindowTime,
                                 CMsgUMSPositionSetMaxSpeed, CMsgUMSPositionAdjustWindowSize, CMsgUMSOverCurrentControl,
                                 CMsgUMSHammerForbid, CMsgUMSImmediatelyBeforeStart, CMsgUMSImmediatelyBeforeStartOk,
                                 CMsgUMSImmediatelyBeforeStartFailed>();
    CCmdUMSPositionWindowReached::registerCreator();
    CCmdUMSContextWindowRegister::registerCreator();
    CCmdUMSContextWindowReached::registerCreator();
    CCmdUMSWindowStateToVariable::registerCreator();
    CCmdUMSWindowStateInModeToVariable::registerCreator();
}

}  // namespace UMSI
