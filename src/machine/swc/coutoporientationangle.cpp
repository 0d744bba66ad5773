#include "swc/coutoporientationangle.h"

namespace SWC {

COutOpOrientationAngle::COutOpOrientationAngle(ISewingController* controller) : COutOperation(controller) {}

}  // namespace SWC
