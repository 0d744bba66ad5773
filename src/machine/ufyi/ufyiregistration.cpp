/*
 * Registers the six upper feed Y message classes in one call; another class of this group has to
 * be included above and added to the list below.
 */
#include "ufyi/ufyiregistration.h"

#include "ufyi/cmsgufycalibrate.h"
#include "ufyi/cmsgufymovetopositionsteps.h"
#include "ufyi/cmsgufysetcurrent.h"
#include "ufyi/cmsgufysetmaxtraversingrangemm.h"
#include "ufyi/cmsgufysetworkfeedmm.h"
#include "ufyi/cmsgufyworkfeedstatechanged.h"

namespace UFYI {

void registerCreators() {
    MSGI::registerMessageClasses<CMsgUFYCalibrate, CMsgUFYWorkFeedStateChanged, CMsgUFYSetWorkFeedMm,
                                 CMsgUFYSetMaxTraversingRangeMm, CMsgUFYMoveToPositionSteps, CMsgUFYSetCurrent>();
}

}  // namespace UFYI
