/*
 * Requests a stitch view refresh at the start of each of its six notifications, so the request
 * goes out before COutOperation acts on the same id. All of them go through refresh, which picks
 * the scope fixed at construction.
 */
#include "swc/coutopupdatesnapshot.h"

#include "swc/isewingcontroller.h"

namespace SWC {

COutOpUpdateSnapShot::COutOpUpdateSnapShot(ISewingController* controller, bool wholeSnapShot)
    : COutOperation(controller), itsWholeSnapShot(wholeSnapShot) {}

void COutOpUpdateSnapShot::refresh(int32_t id) {
    // With itsWholeSnapShot set, -1 is passed in place of the current pattern's index.
    refreshStitchView(itsWholeSnapShot ? -1 : currentPatternIndex(), id, controller().isMultiPatternMoveActive(),
                      false);
}

void COutOpUpdateSnapShot::onCLChangeRange(int32_t id) {
    refresh(id);
    COutOperation::onCLChangeRange(id);
}

void COutOpUpdateSnapShot::onCLChangeValue(int32_t id) {
    refresh(id);
    COutOperation::onCLChangeValue(id);
}

void COutOpUpdateSnapShot::onCLEnterScope(int32_t id) {
    refresh(id);
    COutOperation::onCLEnterScope(id);
}

void COutOpUpdateSnapShot::onCLExitScope(int32_t id) {
    refresh(id);
    COutOperation::onCLExitScope(id);
}

void COutOpUpdateSnapShot::onSOChangeRange(int32_t id) {
    refresh(id);
    COutOperation::onSOChangeRange(id);
}

void COutOpUpdateSnapShot::onSOChangeValue(int32_t id) {
    refresh(id);
    COutOperation::onSOChangeValue(id);
}

}  // namespace SWC
