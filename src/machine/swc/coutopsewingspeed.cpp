#include "swc/coutopsewingspeed.h"

namespace SWC {

COutOpSewingSpeed::COutOpSewingSpeed(ISewingController* controller) : COutOperation(controller) {}

}  // namespace SWC
