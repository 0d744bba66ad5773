#include "swc/cswcstitchsnapshot.h"

#include "swc/isewingcontroller.h"
#include "swc/swctrace.h"

namespace SWC {

CSwcStitchSnapShot::CSwcStitchSnapShot(ISewingController* controller) : itsISewingController_(controller) {}

CSwcStitchSnapShot::~CSwcStitchSnapShot() = default;

void CSwcStitchSnapShot::requestCompleteSnapShot() {}
void CSwcStitchSnapShot::requestPatternSnapShot(int32_t) {}
void CSwcStitchSnapShot::requestCompleteSnapShot2(int32_t, int32_t) {}
void CSwcStitchSnapShot::resetSnapShot() {}
bool CSwcStitchSnapShot::sendSnapShot(int32_t, double) { return false; }
void CSwcStitchSnapShot::requestSnapShot(int32_t, int32_t, int32_t) {}
void CSwcStitchSnapShot::forceResetSnapShot() {}
bool CSwcStitchSnapShot::releaseSnapShot(int32_t, int32_t, int32_t) { return false; }
MSBI::CSewCombinationStitches* CSwcStitchSnapShot::getSnapShotInMachineRange(bool) { return nullptr; }
bool CSwcStitchSnapShot::restateElementIndices(int32_t&, int32_t&, int32_t&, bool) { return false; }
void CSwcStitchSnapShot::setSegmentLoopCount(int32_t count) { segmentLoopCount_ = count; }
void CSwcStitchSnapShot::setSegmentLoopOffset(int32_t offset) { segmentLoopOffset_ = offset; }
void CSwcStitchSnapShot::traceTable() {}

}  // namespace SWC
