#include "swc/cinopmachineupperfeedyfactorchanged.h"

#include "swc/isewingcontroller.h"

namespace SWC {

CInOpMachineUpperFeedYFactorChanged::CInOpMachineUpperFeedYFactorChanged(ISewingController* controller)
    : CInOperation(controller) {}

void CInOpMachineUpperFeedYFactorChanged::onParamChanged(const ConstParameterPtr&) { controller().updateUpperFeedY(); }

}  // namespace SWC
