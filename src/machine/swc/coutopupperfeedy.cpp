/*
 * Lets COutOperation handle each of its four notifications first and only then requests a stitch
 * view refresh, with -1 in place of a pattern index. The reverse order would request the view
 * before the base handling ran.
 */
#include "swc/coutopupperfeedy.h"

namespace SWC {

COutOpUpperFeedY::COutOpUpperFeedY(ISewingController* controller) : COutOperation(controller) {}

void COutOpUpperFeedY::onCLChangeRange(int32_t id) {
    COutOperation::onCLChangeRange(id);
    refreshStitchView(-1, id, false, false);
}

void COutOpUpperFeedY::onCLChangeScope(int32_t id) {
    COutOperation::onCLChangeScope(id);
    refreshStitchView(-1, id, false, false);
}

void COutOpUpperFeedY::onCLChangeValue(int32_t id) {
    COutOperation::onCLChangeValue(id);
    refreshStitchView(-1, id, false, false);
}

void COutOpUpperFeedY::onCLEnterScope(int32_t id) {
    COutOperation::onCLEnterScope(id);
    refreshStitchView(-1, id, false, false);
}

}  // namespace SWC
