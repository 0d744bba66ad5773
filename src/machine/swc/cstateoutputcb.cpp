/*
 * Passes a state-output notification, parameter id unchanged, straight to the matching notifySO
 * handler of the operations table, on the caller's thread. While setOperations() has given no
 * table, notifications are dropped, not kept for later; the table is not owned here.
 */
#include "swc/cstateoutputcb.h"

#include "swc/cswcoperations.h"

namespace SWC {

void CStateOutputCB::notifyChangeRange(int32_t parameterId) {
    if (operations_ != nullptr) operations_->notifySOChangeRange(parameterId);
}

void CStateOutputCB::notifyChangeScope(int32_t parameterId) {
    if (operations_ != nullptr) operations_->notifySOChangeScope(parameterId);
}

void CStateOutputCB::notifyChangeValue(int32_t parameterId) {
    if (operations_ != nullptr) operations_->notifySOChangeValue(parameterId);
}

void CStateOutputCB::notifyEnterScope(int32_t parameterId) {
    if (operations_ != nullptr) operations_->notifySOEnterScope(parameterId);
}

void CStateOutputCB::notifyExitScope(int32_t parameterId) {
    if (operations_ != nullptr) operations_->notifySOExitScope(parameterId);
}

}  // namespace SWC
