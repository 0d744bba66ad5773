#include "swc/coutopdedicatedpresserfootpressure.h"

namespace SWC {

COutOpDedicatedPresserFootPressure::COutOpDedicatedPresserFootPressure(ISewingController* controller)
    : COutOperation(controller) {}

}  // namespace SWC
