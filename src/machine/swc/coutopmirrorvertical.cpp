/*
 * Refreshes the snapshot, lets the base class handle the change and forces a notification before
 * any rewind, so those steps happen even when there is no combination starter.
 */
#include "swc/coutopmirrorvertical.h"

#include "pari/paramids.h"
#include "swc/cswccombinationstarter.h"
#include "swc/isewingcontroller.h"

namespace SWC {

namespace {

enum : int32_t {
    kMirrorCombination = PARI::SEW_COMBINATION_MIRROR_VERTICAL,  // the whole combination
    kMirrorSegment = PARI::SEW_SEGMENT_MIRROR_VERTICAL,          // the current segment
};

}  // namespace

COutOpMirrorVertical::COutOpMirrorVertical(ISewingController* controller) : COutOperation(controller) {}

void COutOpMirrorVertical::onCLChangeValue(int32_t id) {
    refreshStitchSnapShot(-1);
    COutOperation::onCLChangeValue(id);
    controller().forceNotification();
    CSwcCombinationStarter* starter = controller().getItsCSwcCombinationStarter();
    if (starter == nullptr || id < kMirrorCombination || id > kMirrorSegment) return;
    // The distance from the combination's id is the level, so a change for the whole combination
    // rewinds at level 0.
    starter->rewindByLevel(id - kMirrorCombination);
}

}  // namespace SWC
