#include "swc/coutoppatterncuttingspacewidth.h"

namespace SWC {

COutOpPatternCuttingSpaceWidth::COutOpPatternCuttingSpaceWidth(ISewingController* controller)
    : COutOperation(controller) {}

}  // namespace SWC
