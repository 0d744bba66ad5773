/*
 * Makes the package's messages and commands known by class, so that they can be created later. It
 * has to run before any of them is created that way.
 */
#include "ffyi/ffyiregistration.h"

#include "ffyi/ccmdffyisreversefeed.h"
#include "ffyi/ccmdffymovetovariablemm.h"
#include "ffyi/ccmdffypopposition.h"
#include "ffyi/ccmdffypushposition.h"
#include "ffyi/ccmdffyworkfeedmmtovariable.h"
#include "ffyi/cmsgffycalibrate.h"
#include "ffyi/cmsgffymovetopositionsteps.h"
#include "ffyi/cmsgffysetcurrent.h"
#include "ffyi/cmsgffysetmaxtraversingrangemm.h"
#include "ffyi/cmsgffysetworkfeedmm.h"
#include "ffyi/cmsgffystepperstrategy.h"
#include "ffyi/cmsgffyworkfeedstatechanged.h"

namespace FFYI {

void registerCreators() {
    // A new message class of this package has to be added to this list as well.
    MSGI::registerMessageClasses<CMsgFFYSetCurrent, CMsgFFYStepperStrategy, CMsgFFYCalibrate,
                                 CMsgFFYMoveToPositionSteps, CMsgFFYSetWorkFeedMm, CMsgFFYSetMaxTraversingRangeMm,
                                 CMsgFFYWorkFeedStateChanged>();
    // Each command registers a function under its class name that returns a new object on every
    // call, so runs do not share a command's fields.
    CCmdFFYPushPosition::registerCreator();
    CCmdFFYPopPosition::registerCreator();
    CCmdFFYMoveToVariableMm::registerCreator();
    CCmdFFYIsReverseFeed::registerCreator();
    CCmdFFYWorkFeedMmToVariable::registerCreator();
}

}  // namespace FFYI
