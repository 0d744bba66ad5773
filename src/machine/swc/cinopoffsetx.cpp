#include "swc/cinopoffsetx.h"

namespace SWC {

CInOpOffsetX::CInOpOffsetX(ISewingController* controller) : CInOperation(controller) {}

}  // namespace SWC
