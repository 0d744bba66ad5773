#include "swc/coutoppatterncuttingspacelength.h"

namespace SWC {

COutOpPatternCuttingSpaceLength::COutOpPatternCuttingSpaceLength(ISewingController* controller)
    : COutOperation(controller) {}

}  // namespace SWC
