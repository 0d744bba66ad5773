#include "swc/coutopbalancex.h"

namespace SWC {

COutOpBalanceX::COutOpBalanceX(ISewingController* controller) : COutOperation(controller) {}

}  // namespace SWC
