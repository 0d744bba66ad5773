#include "swc/cinoppatterncuttingspacewidth.h"

namespace SWC {

CInOpPatternCuttingSpaceWidth::CInOpPatternCuttingSpaceWidth(ISewingController* controller)
    : CInOperation(controller) {}

}  // namespace SWC
