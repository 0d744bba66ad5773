#include "swc/ccontrolinputcb.h"

namespace SWC {

void CControlInputCB::notifyChangeRange(int32_t) {}
void CControlInputCB::notifyChangeScope(int32_t) {}
void CControlInputCB::notifyChangeValue(int32_t) {}
void CControlInputCB::notifyEnterScope(int32_t) {}
void CControlInputCB::notifyExitScope(int32_t) {}

}  // namespace SWC
