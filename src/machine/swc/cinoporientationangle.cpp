#include "swc/cinoporientationangle.h"

namespace SWC {

CInOpOrientationAngle::CInOpOrientationAngle(ISewingController* controller) : CInOperation(controller) {}

}  // namespace SWC
