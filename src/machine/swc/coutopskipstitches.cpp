/*
 * Drives the needle-bar clutch from the skip count and the position of the current stitch. Scope
 * and value events set the clutch first and reach the base handler only if the machine has one; a
 * range change is forwarded under the same condition without touching the clutch.
 */
#include "swc/coutopskipstitches.h"

#include "pari/cvariant.h"
#include "swc/isewingcontroller.h"
#include "swc/swctrace.h"

namespace SWC {

COutOpSkipStitches::COutOpSkipStitches(ISewingController* controller) : COutOperation(controller) {}

bool COutOpSkipStitches::isSkippedStitch(int32_t n) {
    if (n < 0) {
        // Outside input (host, scripts) may set it below 0: counts as 0.
        if (auto writer = trace.writer(TCSI::TL_WARNING); BTI::ITypedWriter* w = writer.get()) {
            *w << "SEW_SKIP_STITCHES_COUNT = " << n << " below 0 --> no stitch skipped";
        }
        n = 0;
    }
    int32_t patterns = 0, segments = 0, actions = 0;
    combinationCounts(patterns, segments, actions);
    int32_t pattern = -1, segment = -1, action = -1;
    currentIndexes(pattern, segment, action);
    // With n = 2 the actions 0, 3 and 6 are sewn and 1, 2, 4 and 5 skipped; with n = 0 the
    // remainder is always 0 and nothing is skipped. Testing n < actions first also keeps n + 1
    // from overflowing.
    return n < actions && action % (n + 1) != 0;
}

bool COutOpSkipStitches::applySkipStitches(int32_t id) {
    if (!controller().hasNeedleBarClutch()) return false;
    ParameterPtr count = controlInput(id);
    // A count without a value leaves the clutch as it is, yet true is returned so that the base
    // class still handles the event.
    if (hasValue(count)) {
        const int32_t n = count->getValue(PARI::CParameter::TEMP, true)->asLong();
        controller().setNeedleBarClutchRequired(n > 0);
        controller().setNeedleBarClutchState(isSkippedStitch(n));
        refreshStitchView(currentPatternIndex(), id, false, false);
    }
    return true;
}

void COutOpSkipStitches::onCLChangeRange(int32_t id) {
    if (controller().hasNeedleBarClutch()) COutOperation::onCLChangeRange(id);
}

void COutOpSkipStitches::onCLChangeScope(int32_t id) {
    if (applySkipStitches(id)) COutOperation::onCLChangeScope(id);
}

void COutOpSkipStitches::onCLChangeValue(int32_t id) {
    if (applySkipStitches(id)) COutOperation::onCLChangeValue(id);
}

void COutOpSkipStitches::onCLEnterScope(int32_t id) {
    if (applySkipStitches(id)) COutOperation::onCLEnterScope(id);
}

void COutOpSkipStitches::onCLExitScope(int32_t id) {
    if (applySkipStitches(id)) COutOperation::onCLExitScope(id);
}

}  // namespace SWC
