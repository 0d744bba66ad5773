#include "swc/cinoppatterncuttingspacelength.h"

namespace SWC {

CInOpPatternCuttingSpaceLength::CInOpPatternCuttingSpaceLength(ISewingController* controller)
    : CInOperation(controller) {}

}  // namespace SWC
