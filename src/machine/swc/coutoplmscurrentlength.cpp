/*
 * Tells the length updater when a recordable segment begins and ends, following the scope of the
 * current length. A scope change or entry zeroes the correction and the length before the updater
 * starts the segment, and only then does the base class publish. Each of the three handlers first
 * traces the lengths held so far.
 */
#include "swc/coutoplmscurrentlength.h"

#include <cstdio>
#include <string>

#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "swc/cswclmsupdater.h"
#include "swc/isewingcontroller.h"
#include "swc/swctrace.h"
#include "uspi/iuniversalsewingprocessor.h"

namespace SWC {

namespace {

enum : uint16_t {
    kCurrentLengthLmsCurrentLength = PARI::SEW_LMS_CURRENT_LENGTH,
    kCurrentLengthLmsCorrection = PARI::SEW_LMS_CORRECTION,
};

}  // namespace

COutOpLMSCurrentLength::COutOpLMSCurrentLength(ISewingController* controller) : COutOperation(controller) {}

// A changed scope is treated like a new entry, so the length starts again from 0.
void COutOpLMSCurrentLength::onCLChangeScope(int32_t id) {
    handleEnterRecordableSegment();
    COutOperation::onCLChangeScope(id);
}

void COutOpLMSCurrentLength::onCLEnterScope(int32_t id) {
    handleEnterRecordableSegment();
    COutOperation::onCLEnterScope(id);
}

void COutOpLMSCurrentLength::onCLExitScope(int32_t id) {
    // Traced before the updater closes the segment; nothing is zeroed on the way out.
    traceLMSCurrentLength();
    CSwcLMSUpdater::getInstance()->exitRecordableSegment();
    // The exit is completed by the entry handling.
    COutOperation::onCLEnterScope(id);
}

// The order matters: tracing later would show only the zeroed length, and starting the updater
// before the writes would let it begin with the previous segment's values in the control links.
void COutOpLMSCurrentLength::handleEnterRecordableSegment() {
    traceLMSCurrentLength();
    writeControlLinkValue(ParameterPtr(new PARI::CParameter(kCurrentLengthLmsCorrection, new PARI::CVariant(0.0F))));
    writeControlLinkValue(ParameterPtr(new PARI::CParameter(kCurrentLengthLmsCurrentLength, new PARI::CVariant(0.0F))));
    CSwcLMSUpdater::getInstance()->enterRecordableSegment();
}

void COutOpLMSCurrentLength::traceLMSCurrentLength() {
    USPI::IUniversalSewingProcessor* processor = usp();
    // Leaves before titles and lengths are gathered, as they serve the trace alone.
    if (!trace.isEnabled(TCSI::TL_WARNING) || processor == nullptr) return;
    trace(TCSI::TL_INFO, "COutOpLMSCurrentLength::traceLMSCurrentLength()  stimmt das noch .....  testen");
    std::string title;
    controller().getCombinationTitle(title);
    trace(TCSI::TL_INFO, "COutOpLMSCurrentLength::handleEnterRecordableSegment()   combination-title: " + title);
    int32_t patterns = 0;
    int32_t segments = 0;
    int32_t actions = 0;
    combinationCounts(patterns, segments, actions);
    const int32_t pattern = currentPatternIndex();
    for (int32_t index = 0; index < patterns && segments > 0; ++index) {
        const ParameterPtr length =
            processor->getControlInputParameter(kCurrentLengthLmsCurrentLength, pattern, index, -1);
        // Entries without a length are left out, so the traced indexes can have gaps.
        if (!hasValue(length)) continue;
        // A missing default is printed as 0.0 rather than skipped.
        const PARI::CVariant* defaultValue = length->getValue(PARI::CParameter::DEFAULT, false);
        // Stays in place when the TEMP layer is not set, which sets that case apart from a real
        // zero, printed as 0.000. A length of 12.5 appears as 12.500.
        std::string temp = "none";
        if (length->isLayerSet(PARI::CParameter::TEMP)) {
            char text[32];
            std::snprintf(text, sizeof text, "%3.3f", length->getValue(PARI::CParameter::TEMP, true)->asDouble());
            temp = text;
        }
        if (auto writer = trace.writer(TCSI::TL_INFO); BTI::ITypedWriter* w = writer.get()) {
            *w << "    Seg-Index " << index << "  LMSCurrentLength  Default = "
               << (defaultValue != nullptr && !defaultValue->isNull() ? defaultValue->asDouble() : 0.0)
               << " Temp = " << temp;
        }
    }
}

}  // namespace SWC
