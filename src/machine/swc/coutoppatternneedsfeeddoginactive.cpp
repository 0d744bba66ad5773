#include "swc/coutoppatternneedsfeeddoginactive.h"

namespace SWC {

COutOpPatternNeedsFeedDogInactive::COutOpPatternNeedsFeedDogInactive(ISewingController* controller)
    : COutOperation(controller) {}

}  // namespace SWC
