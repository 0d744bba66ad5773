#include "swc/cinoppresserfootpressure.h"

namespace SWC {

CInOpPresserFootPressure::CInOpPresserFootPressure(ISewingController* controller) : CInOperation(controller) {}

}  // namespace SWC
