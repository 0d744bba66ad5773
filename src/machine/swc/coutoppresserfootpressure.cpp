#include "swc/coutoppresserfootpressure.h"

namespace SWC {

COutOpPresserFootPressure::COutOpPresserFootPressure(ISewingController* controller) : COutOperation(controller) {}

}  // namespace SWC
