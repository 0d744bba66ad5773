/*
 * Writes a fitted tapering length to the control link before the base class handles the event,
 * then refreshes the current stitch and the snapshot. Leaving the scope skips the fitting, and so
 * does entering it in manual mode. Without a processor or a link the fitting ends early, and the
 * event goes on as usual.
 */
#include "swc/coutoppatterntaperinglength.h"

#include <algorithm>

#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "swc/cinoppatterntaperinglength.h"
#include "swc/swctrace.h"
#include "uspi/iuniversalsewingprocessor.h"

namespace SWC {

namespace {

enum : uint16_t {
    kManualIsActive = PARI::SEW_MANUAL_IS_ACTIVE,
    kTaperingLength = PARI::SEW_PATTERN_TAPERING_LENGTH,
    kSegmentLength = PARI::SEW_SEGMENT_LENGTH,
};

}  // namespace

COutOpPatternTaperingLength::COutOpPatternTaperingLength(ISewingController* controller) : COutOperation(controller) {}

void COutOpPatternTaperingLength::fitTaperingLength() {
    USPI::IUniversalSewingProcessor* processor = usp();
    if (processor == nullptr) return;
    const double step = CInOpPatternTaperingLength::taperingStep();
    ParameterPtr link = controlInput(kTaperingLength);
    if (link.isNull()) return;
    ParameterPtr fitted(link->clone());
    ParameterPtr reference(link->clone());
    double minimum = step;
    for (int32_t segment : {0, 2}) {
        ParameterPtr length = processor->getControlInputParameter(kSegmentLength, 0, segment, -1);
        // The minimum starts at one step and grows by segments 0 and 2, each counted as at least
        // one step. With a step of 1 and lengths of 0.5 and 4 it is 1 + 1 + 4 = 6. A segment
        // without a value adds nothing.
        if (hasValue(length)) minimum += std::max(length->getValue(PARI::CParameter::TEMP, true)->asDouble(), step);
    }
    fitted->setMinValue(new PARI::CVariant(static_cast<float>(minimum)));
    reference->setMinValue(new PARI::CVariant(static_cast<float>(minimum)));
    // Both clones get the new minimum before this call, so that they agree on the lower limit.
    roundToResolution(fitted, reference, step);
    // A successful write ends here; the trace below is for a failed one.
    if (writeControlLink(fitted, false, false, false)) return;
    if (auto writer = trace.writer(TCSI::TL_INFO); BTI::ITypedWriter* w = writer.get()) {
        *w << "setControlLinkValue(aParameter)   Parameter: " << fitted->getName() << " failed";
    }
}

void COutOpPatternTaperingLength::refresh() {
    updateCurrentStitch(-1, false);
    refreshStitchSnapShot(-1);
}

void COutOpPatternTaperingLength::onCLChangeRange(int32_t id) {
    fitTaperingLength();
    COutOperation::onCLChangeRange(id);
    refresh();
}

void COutOpPatternTaperingLength::onCLChangeScope(int32_t id) {
    fitTaperingLength();
    COutOperation::onCLChangeScope(id);
    refresh();
}

void COutOpPatternTaperingLength::onCLChangeValue(int32_t id) {
    fitTaperingLength();
    COutOperation::onCLChangeValue(id);
    refresh();
}

void COutOpPatternTaperingLength::onCLEnterScope(int32_t id) {
    ParameterPtr manual = controlInput(kManualIsActive);
    if (hasValue(manual) && manual->getValue(PARI::CParameter::TEMP, true)->asBool()) {
        // In manual mode an empty tapering length is published in place of the base handling.
        publishEmpty(kTaperingLength);
    } else {
        fitTaperingLength();
        COutOperation::onCLEnterScope(id);
    }
    refresh();
}

void COutOpPatternTaperingLength::onCLExitScope(int32_t id) {
    COutOperation::onCLExitScope(id);
    refresh();
}

}  // namespace SWC
