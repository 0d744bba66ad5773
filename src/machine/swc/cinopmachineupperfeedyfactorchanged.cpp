#include "swc/cinopmachineupperfeedyfactorchanged.h"

namespace SWC {

CInOpMachineUpperFeedYFactorChanged::CInOpMachineUpperFeedYFactorChanged(ISewingController* controller)
    : CInOperation(controller) {}

}  // namespace SWC
