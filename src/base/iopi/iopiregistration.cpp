#include "iopi/iopiregistration.h"

#include <string>

#include "iopi/cstepperrampstrategyaslateaspossible.h"
#include "iopi/cstepperrampstrategybestspeed.h"
#include "iopi/cstepperrampstrategycalculatedramp.h"
#include "iopi/cstepperrampstrategydelay.h"
#include "iopi/cstepperrampstrategydynamicsymetric.h"
#include "iopi/cstepperrampstrategyproxy.h"
#include "iopi/cstepperrampstrategyrepeatableramp.h"
#include "iopi/cstepperrampstrategyroot.h"
#include "iopi/cstepperrampstrategysetcalculatedcurrenttable.h"
#include "iopi/cstepperrampstrategysetcurrenttable.h"
#include "iopi/cstepperrampstrategysetcurrenttableom2.h"
#include "iopi/cstepperrampstrategysetpatterntablelindar.h"
#include "iopi/cstepperrampstrategysimpleramp.h"
#include "iopi/cstepperrampstrategysimplerampinverteddirection.h"
#include "iopi/cstepperrampstrategysteprange.h"
#include "iopi/cstepperrampstrategyusecurrenttable.h"
#include "iopi/cstepperrampstrategyusecurrenttableitemindex.h"
#include "iopi/cstepperrampstrategyusestepdivisor.h"
#include "iopi/cstepperrampstrategywithchildren.h"
#include "seri/cglobalfactory.h"

namespace IOPI {

namespace {

template <class... Strategies>
void registerStrategies() {
    (SERI::CGlobalFactory::registerCreator(SERI::CGlobalFactory::getInstance(), std::string(Strategies::kClassName),
                                           []() -> SERI::IComplexType* { return new Strategies(); }),
     ...);
}

}  // namespace

void registerCreators() {
    registerStrategies<CStepperRampStrategyRoot, CStepperRampStrategyRepeatableRamp,
                       CStepperRampStrategyAsLateAsPossible, CStepperRampStrategyBestSpeed, CStepperRampStrategyProxy,
                       CStepperRampStrategyStepRange, CStepperRampStrategyDynamicSymetric,
                       CStepperRampStrategySimpleRamp, CStepperRampStrategySimpleRampInvertedDirection,
                       CStepperRampStrategyCalculatedRamp, CStepperRampStrategyDelay,
                       CStepperRampStrategySetCurrentTable, CStepperRampStrategySetPatternTableLindar,
                       CStepperRampStrategySetCurrentTableOM2, CStepperRampStrategySetCalculatedCurrentTable,
                       CStepperRampStrategyUseCurrentTable, CStepperRampStrategyUseCurrentTableItemIndex,
                       CStepperRampStrategyUseStepDivisor>();
}

}  // namespace IOPI
