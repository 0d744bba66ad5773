#include "swc/coutopdistortionx.h"

namespace SWC {

COutOpDistortionX::COutOpDistortionX(ISewingController* controller) : COutOperation(controller) {}

}  // namespace SWC
