#include "swc/coutopcombinationscalexy.h"

namespace SWC {

COutOpCombinationScaleXY::COutOpCombinationScaleXY(ISewingController* controller) : COutOperation(controller) {}

}  // namespace SWC
