#include "swc/cinopsegmentchange.h"

#include "fatal/assertionfailed.h"
#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "swc/cswccombinationstarter.h"
#include "swc/isewingcontroller.h"
#include "uspi/iuniversalsewingprocessor.h"

namespace SWC {

namespace {

enum : uint16_t {
    kSegmentChangeId = PARI::SEW_SEGMENT_CHANGE,
    kSegmentStitchCounterAmount = PARI::SEW_STITCH_COUNTER_AMOUNT,
    kSegmentLengthControlMode = PARI::SEW_LENGTH_CONTROL_MODE,
    kSegmentBreakAtEnd = PARI::SEW_BREAK_AT_END,
    kSegmentDynamicFeedRange = PARI::SEW_DYNAMIC_FEED_RANGE,
    kSegmentScaleX = PARI::SEW_SCALE_X,
};

}  // namespace

CInOpSegmentChange::CInOpSegmentChange(ISewingController* controller) : CInOperation(controller) {}

void CInOpSegmentChange::trigger() {
    if (usp() == nullptr) return;
    int32_t patterns = 0, segments = 0, actions = 0;
    combinationCounts(patterns, segments, actions);
    const bool shortSegment = actions == 1 || actions == 2;
    ParameterPtr change(new PARI::CParameter(kSegmentChangeId, new PARI::CVariant(true)));
    int32_t mode = 0;
    ParameterPtr modeLink = controlInput(kSegmentLengthControlMode);
    if (!modeLink.isNull()) {
        TQX_CHECK(modeLink->getId() == kSegmentLengthControlMode);
        if (hasValue(modeLink)) mode = modeLink->getValue(PARI::CParameter::TEMP, true)->asLong();
    }
    switch (mode) {
        case 1:
        case 3:
        case 7:
            return;  // replaying: the recorded lengths decide
        case 2:
        case 5:
        case 6:
            writeRequested(change);
            if (shortSegment && !hasValue(controlInput(kSegmentDynamicFeedRange))) changeToNextSegment(true);
            return;
        case 4:
            if (controller().isMachineRunning() && controlInput(kSegmentBreakAtEnd).isNull()) {
                writeRequested(change);
                if (shortSegment) changeToNextSegment(false);
            } else {
                changeToNextSegment(false);
            }
            return;
        default: {
            ParameterPtr scale = controlInput(kSegmentScaleX);
            if (hasValue(scale) && scale->getValue(PARI::CParameter::TEMP, true)->asDouble() <= 0.01) {
                changeToNextSegment(false);
                return;
            }
            writeRequested(change);
            if (shortSegment) changeToNextSegment(false);
            return;
        }
    }
}

void CInOpSegmentChange::changeToNextSegment(bool correct) {
    int32_t patterns = 0, segments = 0, actions = 0;
    combinationCounts(patterns, segments, actions);
    int32_t pattern = -1, segment = -1, action = -1;
    currentIndexes(pattern, segment, action);
    const int32_t next = segment < segments - 1 ? segment + 1 : 0;
    USPI::IUniversalSewingProcessor* processor = usp();
    ParameterPtr amount = controlInput(kSegmentStitchCounterAmount);
    if (correct && processor != nullptr && hasValue(amount)) {
        int32_t count = amount->getValue(PARI::CParameter::TEMP, true)->asLong();
        if (count > 1) {
            if (controller().isMachineRunning()) {
                count -= 1;
            } else {
                count -= controller().isRelativeCoordsRegion() ? 3 : 2;
            }
        }
        processor->setControlLinkValue(
            ParameterPtr(new PARI::CParameter(kSegmentStitchCounterAmount, new PARI::CVariant(count))), nullptr, true,
            true, true, true);
    }
    if (CSwcCombinationStarter* starter = controller().getItsCSwcCombinationStarter()) {
        starter->rewind(pattern, next, -1, correct);
    }
}

}  // namespace SWC
