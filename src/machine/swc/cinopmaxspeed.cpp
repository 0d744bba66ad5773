#include "swc/cinopmaxspeed.h"

namespace SWC {

CInOpMaxSpeed::CInOpMaxSpeed(ISewingController* controller) : CInOperation(controller) {}

}  // namespace SWC
