#include "emmcmdng/cfsstrategyfactory.h"

#include "emmcmd/cleftoutobject.h"
#include "emmcmdng/ccalculatethreadtension.h"
#include "emmcmdng/cthreadtensionstrategy.h"
#include "emmcmdng/emmcmdngtrace.h"

namespace EMMCmdNG {

CFSStrategyFactory& CFSStrategyFactory::getInstance() {
    static CFSStrategyFactory factory;
    return factory;
}

SERI::IComplexType* CFSStrategyFactory::create(const std::string& className) {
    if (className == "EMM_CalculateThreadTension") return new CCalculateThreadTension();
    if (className == "CThreadTensionStrategy") return new CThreadTensionStrategy();
    trace(TCSI::TL_ERROR, "CFSStrategyFactory: unknown class " + className + " is skipped");
    return new EMMCmd::CLeftOutObject(className);
}

}  // namespace EMMCmdNG
