#include "swc/coutopelongation.h"

namespace SWC {

COutOpElongation::COutOpElongation(ISewingController* controller) : COutOperation(controller) {}

}  // namespace SWC
