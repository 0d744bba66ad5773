/*
 * Passes each notification on, with the parameter id unchanged, to the operations table's handler
 * of the same kind. The table pointer starts as null and setOperations can replace it, so each
 * method tests it and drops the notification when there is none.
 */
#include "swc/ccontrolinputcb.h"

#include "swc/cswcoperations.h"

namespace SWC {

void CControlInputCB::notifyChangeRange(int32_t parameterId) {
    if (operations_ != nullptr) operations_->notifyCLChangeRange(parameterId);
}

void CControlInputCB::notifyChangeScope(int32_t parameterId) {
    if (operations_ != nullptr) operations_->notifyCLChangeScope(parameterId);
}

void CControlInputCB::notifyChangeValue(int32_t parameterId) {
    if (operations_ != nullptr) operations_->notifyCLChangeValue(parameterId);
}

void CControlInputCB::notifyEnterScope(int32_t parameterId) {
    if (operations_ != nullptr) operations_->notifyCLEnterScope(parameterId);
}

void CControlInputCB::notifyExitScope(int32_t parameterId) {
    if (operations_ != nullptr) operations_->notifyCLExitScope(parameterId);
}

}  // namespace SWC
