/*
 * Makes the package's message classes and script commands known to the framework's registries.
 */
#include "npxi/npxiregistration.h"

#include "npxi/ccmdnpxmovetopositionmm.h"
#include "npxi/ccmdnpxpoppositionmm.h"
#include "npxi/ccmdnpxpushpositionmm.h"
#include "npxi/ccmdnpxmovetovariablemm.h"
#include "npxi/ccmdnpxmovetovariablesteps.h"
#include "npxi/ccmdnpxpositionmmtovariable.h"
#include "npxi/cmsgnpxcalibrate.h"
#include "npxi/cmsgnpxmovetopositionmm.h"
#include "npxi/cmsgnpxmovetopositionsteps.h"
#include "npxi/cmsgnpxsetcurrent.h"
#include "npxi/cmsgnpxsetmaxtraversingrangemm.h"
#include "npxi/cmsgnpxstatechanged.h"

namespace NPXI {

// Registration happens when this is called, not at static initialisation, so a new message or
// command needs its own entry below.
void registerCreators() {
    MSGI::registerMessageClasses<CMsgNPXSetCurrent, CMsgNPXMoveToPositionSteps, CMsgNPXMoveToPositionMm,
                                 CMsgNPXCalibrate, CMsgNPXSetMaxTraversingRangeMm, CMsgNPXStateChanged>();
    // The commands have no common list; each registers through its own static function.
    CCmdNPXPositionMmToVariable::registerCreator();
    CCmdNPXMoveToPositionMm::registerCreator();
    CCmdNPXMoveToVariableMm::registerCreator();
    CCmdNPXMoveToVariableSteps::registerCreator();
    CCmdNPXPushPositionMm::registerCreator();
    CCmdNPXPopPositionMm::registerCreator();
}

}  // namespace NPXI
