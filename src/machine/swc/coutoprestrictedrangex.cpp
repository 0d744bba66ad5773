#include "swc/coutoprestrictedrangex.h"

namespace SWC {

COutOpRestrictedRangeX::COutOpRestrictedRangeX(ISewingController* controller) : COutOperation(controller) {}

}  // namespace SWC
