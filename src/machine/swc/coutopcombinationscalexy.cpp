/*
 * Updates the current stitch and the snapshot when the combination scale changes, without passing
 * those events to the base class. Entering the scope also publishes the two make-same parameters
 * as false, and leaving it publishes them without a value.
 */
#include "swc/coutopcombinationscalexy.h"

#include "pari/cvariant.h"
#include "pari/paramids.h"

namespace SWC {

namespace {

enum : uint16_t {
    kSameWidth = PARI::SEW_MAKE_SAME_WIDTH,
    kSameLength = PARI::SEW_MAKE_SAME_LENGTH,
};

}  // namespace

COutOpCombinationScaleXY::COutOpCombinationScaleXY(ISewingController* controller) : COutOperation(controller) {}

// The stitch is updated before the snapshot is refreshed; both calls get -1 instead of a
// particular id or pattern index.
void COutOpCombinationScaleXY::refresh() {
    updateCurrentStitch(-1, false);
    refreshStitchSnapShot(-1);
}

void COutOpCombinationScaleXY::publishMakeSame(bool valued) {
    for (uint16_t id : {kSameLength, kSameWidth}) {
        publish(valued ? ParameterPtr(new PARI::CParameter(id, new PARI::CVariant(false)))
                       : ParameterPtr(new PARI::CParameter(id)));
    }
}

void COutOpCombinationScaleXY::onCLChangeRange(int32_t) { refresh(); }
void COutOpCombinationScaleXY::onCLChangeScope(int32_t) { refresh(); }
void COutOpCombinationScaleXY::onCLChangeValue(int32_t) { refresh(); }

// The base class is left out on purpose of the split in publishing: only the make-same parameters
// go out from here.
void COutOpCombinationScaleXY::onCLEnterScope(int32_t) {
    refresh();
    publishMakeSame(true);
}

// Leaving is the one event passed to the base class, and it does not refresh the stitch or the
// snapshot.
void COutOpCombinationScaleXY::onCLExitScope(int32_t id) {
    COutOperation::onCLExitScope(id);
    publishMakeSame(false);
}

}  // namespace SWC
