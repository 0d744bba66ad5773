/*
 * Handles a mirroring change in a fixed order: the X offset is published again as a clone, the
 * stitch view is refreshed, the base class handles the change, and a notification is forced last.
 */
#include "swc/coutopmirrorhorizontal.h"

#include "pari/paramids.h"
#include "swc/isewingcontroller.h"

namespace SWC {

namespace {

constexpr int32_t kMirrorOffsetX = PARI::SEW_OFFSET_X;

}  // namespace

COutOpMirrorHorizontal::COutOpMirrorHorizontal(ISewingController* controller) : COutOperation(controller) {}

void COutOpMirrorHorizontal::republishOffsetX() {
    ParameterPtr offset = controlInput(kMirrorOffsetX);
    if (!offset.isNull()) publish(ParameterPtr(offset->clone()));
}

void COutOpMirrorHorizontal::onCLChangeValue(int32_t id) {
    republishOffsetX();
    refreshStitchView(-1, id, false, false);
    COutOperation::onCLChangeValue(id);
    controller().forceNotification();
}

}  // namespace SWC
