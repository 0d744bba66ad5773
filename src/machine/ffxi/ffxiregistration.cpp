/*
 * Registers the package's messages in one call and its script commands through their own creators,
 * so that they can be made by class name. A new message or command class has to be added here too.
 */
#include "ffxi/ffxiregistration.h"

#include "ffxi/ccmdffxpoppositionmm.h"
#include "ffxi/ccmdffxpushpositionmm.h"
#include "ffxi/ccmdffxsetworkfeedmm.h"
#include "ffxi/cmsgffxcalibrate.h"
#include "ffxi/cmsgffxmovetopositionsteps.h"
#include "ffxi/cmsgffxsetcurrent.h"
#include "ffxi/cmsgffxsetmaxtraversingrangemm.h"
#include "ffxi/cmsgffxsetworkfeedmm.h"
#include "ffxi/cmsgffxworkfeedstatechanged.h"

namespace FFXI {

void registerCreators() {
    MSGI::registerMessageClasses<CMsgFFXSetMaxTraversingRangeMm, CMsgFFXCalibrate, CMsgFFXSetCurrent,
                                 CMsgFFXMoveToPositionSteps, CMsgFFXSetWorkFeedMm, CMsgFFXWorkFeedStateChanged>();
    CCmdFFXSetWorkFeedMm::registerCreator();
    CCmdFFXPushPositionMm::registerCreator();
    CCmdFFXPopPositionMm::registerCreator();
}

}  // namespace FFXI
