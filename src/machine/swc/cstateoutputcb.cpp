#include "swc/cstateoutputcb.h"

namespace SWC {

void CStateOutputCB::notifyChangeRange(int32_t) {}
void CStateOutputCB::notifyChangeScope(int32_t) {}
void CStateOutputCB::notifyChangeValue(int32_t) {}
void CStateOutputCB::notifyEnterScope(int32_t) {}
void CStateOutputCB::notifyExitScope(int32_t) {}

}  // namespace SWC
