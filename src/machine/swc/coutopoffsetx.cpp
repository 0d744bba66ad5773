#include "swc/coutopoffsetx.h"

namespace SWC {

COutOpOffsetX::COutOpOffsetX(ISewingController* controller) : COutOperation(controller) {}

}  // namespace SWC
