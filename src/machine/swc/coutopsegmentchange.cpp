/*
 * Writes one boolean to the segment-change links of the current pattern whenever the scope of the
 * link changes or is entered. A scope change writes false; entering derives the value from the
 * length-control mode and from which of the related control inputs exist. In both cases the links
 * are written before the base handler runs. Nothing is written without a sewing processor.
 */
#include "swc/coutopsegmentchange.h"

#include "fatal/assertionfailed.h"
#include "pari/cparaminfo.h"
#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "swc/swctrace.h"
#include "uspi/iuniversalsewingprocessor.h"

namespace SWC {

namespace {

enum : uint16_t {
    kChangeId = PARI::SEW_SEGMENT_CHANGE,
    kChangeManual = PARI::SEW_MANUAL_IS_ACTIVE,
    kChangeLengthControlMode = PARI::SEW_LENGTH_CONTROL_MODE,
    kChangeLms = PARI::SEW_LMS_IS_ACTIVE,
    kChangeStitchCounter = PARI::SEW_STITCH_COUNTER_IS_ACTIVE,
    kChangeMmCounter = PARI::SEW_MM_COUNTER_IS_ACTIVE,
};

}  // namespace

COutOpSegmentChange::COutOpSegmentChange(ISewingController* controller) : COutOperation(controller) {}

void COutOpSegmentChange::setSegmentChangeLinks(bool value) {
    USPI::IUniversalSewingProcessor* processor = usp();
    if (processor == nullptr) return;
    int32_t patterns = 0, segments = 0, actions = 0;
    combinationCounts(patterns, segments, actions);
    const int32_t pattern = currentPatternIndex();
    // The loop starts at -1, so the link addressed without a segment is written too: with 2
    // segments it visits -1, 0 and 1.
    for (int32_t segment = -1; segment < segments; ++segment) {
        ParameterPtr link = processor->getControlInputParameter(kChangeId, pattern, segment, -1);
        if (link.isNull()) {
            if (auto writer = trace.writer(TCSI::TL_INFO); BTI::ITypedWriter* w = writer.get()) {
                *w << "Parameter " << PARI::CParamInfo::getName(kChangeId) << " not supported by ControlLink";
            }
            // A missing link is only traced, and the remaining segments are still served.
            continue;
        }
        TQX_CHECK(link->getId() == kChangeId);
        ParameterPtr written(new PARI::CParameter(kChangeId, new PARI::CVariant(value)));
        USPI::CUspElementPosition at;
        at.pattern = pattern;
        at.segment = segment;
        // A refused write is logged as a warning and neither retried nor allowed to end the loop.
        if (processor->setControlLinkValue(written, &at, true, true, false, true)) continue;
        if (auto writer = trace.writer(TCSI::TL_WARNING); BTI::ITypedWriter* w = writer.get()) {
            *w << "setControlLinkValue( " << written->getName() << " )  failed  ControlLink returned false";
        }
    }
}

void COutOpSegmentChange::onCLChangeScope(int32_t id) {
    setSegmentChangeLinks(false);
    COutOperation::onCLChangeScope(id);
}

void COutOpSegmentChange::onCLEnterScope(int32_t id) {
    ParameterPtr mode = controlInput(kChangeLengthControlMode);
    if (mode.isNull()) {
        setSegmentChangeLinks(false);
    } else {
        TQX_CHECK(mode->getId() == kChangeLengthControlMode);
        // A mode without a value counts as 0, which switches the links off just as a missing mode
        // does.
        const int32_t value = hasValue(mode) ? mode->getValue(PARI::CParameter::TEMP, true)->asLong() : 0;
        bool on = false;
        if (value == 1 || value == 3 || value == 7) {
            // Only the presence of these inputs is tested, not their values. In mode 3 with the
            // manual input present and the other three absent the result is false; it becomes true
            // as soon as one of the three exists or the manual input is gone.
            on = controlInput(kChangeManual).isNull() || !controlInput(kChangeMmCounter).isNull() ||
                 !controlInput(kChangeLms).isNull() || !controlInput(kChangeStitchCounter).isNull();
        }
        setSegmentChangeLinks(on);
    }
    COutOperation::onCLEnterScope(id);
}

}  // namespace SWC
