#include "swc/coutopbaselineposition.h"

namespace SWC {

COutOpBaselinePosition::COutOpBaselinePosition(ISewingController* controller) : COutOperation(controller) {}

}  // namespace SWC
