/*
 * Turns a changed element index from the processor into published parameters. onSOChangeValue
 * drives it: a title goes out when its index differs from the last one seen, the repetition count
 * is brought up to date, and the index is adjusted for the action wrap, the sibling range and
 * vertical mirroring before a copy is published. A segment change can then rewind the controller
 * to the chosen sibling, and the stitch view is refreshed while the machine stands still. The
 * remembered indexes are shared by all objects of the class, while the repetition count belongs to
 * one object.
 */
#include "swc/coutopelementindex.h"

#include <string>

#include "fatal/assertionfailed.h"
#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "swc/isewingcontroller.h"
#include "swc/swctrace.h"
#include "uspi/iuniversalsewingprocessor.h"

namespace SWC {

namespace {

enum : uint16_t {
    kMirrorVertical = PARI::SEW_PATTERN_MIRROR_VERTICAL,
    kIndexCombination = PARI::SEW_ELEMENT_COMBINATION_INDEX,
    kIndexPattern = PARI::SEW_ELEMENT_PATTERN_INDEX,
    kIndexSegment = PARI::SEW_ELEMENT_SEGMENT_INDEX,
    kIndexAction = PARI::SEW_ELEMENT_ACTION_INDEX,
    kCurrentRepetition = PARI::SEW_SEGMENT_CURRENT_REPETITION,
    kTitleCombination = PARI::SEW_ELEMENT_COMB_TITLE,
    kTitlePattern = PARI::SEW_ELEMENT_PATT_TITLE,
    kTitleSegment = PARI::SEW_ELEMENT_SEGM_TITLE,
    kSiblingIndex = PARI::SEW_PATTERN_SIBLING_INDEX,
    kZoomX = PARI::SEW_ZOOM_X,
};

}  // namespace

COutOpElementIndex::COutOpElementIndex(ISewingController* controller) : COutOperation(controller) {}

// -1 lies below the indexes handled as valid, so the very first index 0 already counts as a change
// and gets its title.
int32_t COutOpElementIndex::lastCombinationIndex = -1;
int32_t COutOpElementIndex::lastPatternIndex = -1;
int32_t COutOpElementIndex::lastSegmentIndex = -1;
int32_t COutOpElementIndex::lastWrapSegmentIndex = -1;

// Compares with the shared last index first, so pattern index 2 reported twice in a row yields one
// title. An action index matches no branch, leaves titleId at 0 and publishes nothing.
void COutOpElementIndex::publishTitle(int32_t id) {
    ParameterPtr index = stateOutput(id);
    if (!hasValue(index)) return;
    const int32_t value = index->getValue(PARI::CParameter::TEMP, true)->asLong();
    // Goes out as it stands if the controller's call leaves the string untouched.
    std::string title = "unknown";
    uint16_t titleId = 0;
    if (id == kIndexCombination && value != lastCombinationIndex) {
        lastCombinationIndex = value;
        controller().getCombinationTitle(title);
        titleId = kTitleCombination;
    } else if (id == kIndexPattern && value != lastPatternIndex) {
        lastPatternIndex = value;
        controller().setOnCurrentPattern(title);
        titleId = kTitlePattern;
    } else if (id == kIndexSegment && value != lastSegmentIndex) {
        lastSegmentIndex = value;
        controller().setOnCurrentSegment(title);
        titleId = kTitleSegment;
    }
    if (titleId != 0) publish(ParameterPtr(new PARI::CParameter(titleId, new PARI::CVariant(title))));
}

void COutOpElementIndex::publishRepetition(int32_t id, const ParameterPtr& index) {
    // A segment change restarts the count and an action index of 0 adds one: the sequence segment,
    // action 0, action 5, action 0 publishes 0, 1, 1, 2. An action index without a value reads as
    // -1 and is not counted.
    if (id == kIndexSegment) itsRepetitionCount = 0;
    if (id == kIndexAction) {
        const int32_t value = hasValue(index) ? index->getValue(PARI::CParameter::TEMP, true)->asLong() : -1;
        if (value == 0) ++itsRepetitionCount;
        if (auto writer = trace.writer(TCSI::TL_INFO); BTI::ITypedWriter* w = writer.get()) {
            *w << " ===========> SEW_ELEMENT_ACTION_INDEX = " << value;
        }
        if (auto writer = trace.writer(TCSI::TL_INFO); BTI::ITypedWriter* w = writer.get()) {
            *w << " =====> SEW_SEGMENT_CURRENT_REPETITION = " << itsRepetitionCount;
        }
    }
    publish(ParameterPtr(new PARI::CParameter(kCurrentRepetition, new PARI::CVariant(itsRepetitionCount),
                                              new PARI::CVariant(int32_t{0}), new PARI::CVariant(int32_t{10000}))));
}

// With a sibling index present this holds only while the zoom in X has no value. It also holds
// when there is no sibling index at all, so callers must still test the sibling before reading it.
bool COutOpElementIndex::isSiblingSelectionActive() {
    return !(hasValue(controlInput(kSiblingIndex)) && hasValue(controlInput(kZoomX)));
}

void COutOpElementIndex::onSOChangeValue(int32_t id) {
    USPI::IUniversalSewingProcessor* processor = usp();
    if (processor == nullptr) return;
    ParameterPtr index = stateOutput(id);
    publishTitle(id);
    // A null index skips the whole adjustment and leaves the current parameter as it was; if one
    // is held from before, it is published again below.
    if (!index.isNull()) {
        TQX_CHECK(index->getId() == id);
        publishRepetition(id, index);
        auto asLong = [](const PARI::CVariant* v, int32_t fallback) {
            return v == nullptr || v->isNull() ? fallback : v->asLong();
        };
        int32_t value = asLong(index->getValue(PARI::CParameter::TEMP, true), -1);
        int32_t minimum = asLong(index->getMinValue(), 0);
        int32_t maximum = asLong(index->getMaxValue(), 0);
        // A valid index gets a range that starts no lower than 0, so 3 in -1 to 7 goes out as 3 in
        // 0 to 7. An index of -1 keeps its negative minimum.
        if (value >= 0 && minimum < 0) minimum = 0;
        if (value >= 0) {
            if (!(value == 0 && id == kIndexAction)) itsLastIndex = value;
            // The first return to 0 in a segment is published as 0 and only records the segment.
            // If the next return finds the same segment, it goes out as the maximum: in segment 2
            // with actions 0 to 12, the second 0 becomes 12.
            if (id == kIndexAction && value == 0) {
                ParameterPtr segment = stateOutput(kIndexSegment);
                if (hasValue(segment)) {
                    const int32_t s = segment->getValue(PARI::CParameter::TEMP, true)->asLong();
                    if (s == lastWrapSegmentIndex) {
                        // The action index wrapped inside one segment: shown as its end.
                        itsLastIndex = maximum;
                        value = itsLastIndex;
                    }
                    lastWrapSegmentIndex = s;
                }
            }
        }
        if (id == kIndexSegment && isSiblingSelectionActive()) {
            ParameterPtr sibling = controlInput(kSiblingIndex);
            if (hasValue(sibling)) {
                int32_t patterns = 0, segments = 0, actions = 0;
                combinationCounts(patterns, segments, actions);
                // The range collapses to 0 to 0 when the siblings account for all segments: a
                // sibling maximum of 3 means four siblings, which matches a count of four
                // segments.
                if (segments == asLong(sibling->getMaxValue(), 0) + 1) minimum = maximum = 0;
            }
        }
        ParameterPtr mirrored = controlInput(kMirrorVertical);
        // Mirroring counts the segments from the other end: index 1 with a maximum of 5 is
        // published as 4. Value and range are read afresh here, so they replace a range collapsed
        // by the sibling step.
        if (id == kIndexSegment && hasValue(mirrored) && mirrored->getValue(PARI::CParameter::TEMP, true)->asBool()) {
            ParameterPtr segment = stateOutput(kIndexSegment);
            TQX_CHECK(!segment.isNull() && segment->getId() == kIndexSegment);
            value = asLong(segment->getValue(PARI::CParameter::TEMP, true), value);
            minimum = asLong(segment->getMinValue(), minimum);
            maximum = asLong(segment->getMaxValue(), maximum);
            if (value >= 0) value = maximum - value;
        }
        setCurrentParameter(
            ParameterPtr(new PARI::CParameter(static_cast<uint16_t>(id), new PARI::CVariant(value),
                                              new PARI::CVariant(minimum), new PARI::CVariant(maximum))));
    }
    if (!itsCurrentParameter.isNull()) publish(ParameterPtr(itsCurrentParameter->clone()));
    if (id == kIndexSegment) followSiblingSegment();
    if (!controller().isMachineRunning()) refreshStitchView(-1, -1, false, false);
}

void COutOpElementIndex::followSiblingSegment() {
    ParameterPtr sibling = controlInput(kSiblingIndex);
    if (!isSiblingSelectionActive() || !hasValue(sibling)) return;
    const int32_t chosen = sibling->getValue(PARI::CParameter::TEMP, true)->asLong();
    int32_t pattern = -1, segment = -1, action = -1;
    currentIndexes(pattern, segment, action);
    // Ends the following once the segment is reached; without it every segment notification would
    // cause another rewind.
    if (segment == chosen) return;
    if (segment < chosen) {
        controller().rewind(pattern, chosen, -1);
        return;
    }
    // Here the segment already lies past the chosen one. Without a multi-pattern move the same
    // pattern is rewound to the chosen segment.
    int32_t next = chosen;
    if (controller().isMultiPatternMoveActive()) {
        int32_t first = 0, second = 0, third = 0;
        if (USPI::IUniversalSewingProcessor* processor = usp())
            processor->findPrecedingPatternType(first, second, third);
        // At the pattern reported as second the move goes back to first, otherwise on to the next
        // pattern, in both cases at segment 0. With first 2 and second 5, pattern 5 leads to 2 and
        // pattern 3 to 4.
        pattern = pattern == second ? first : pattern + 1;
        next = 0;
    }
    controller().rewind(pattern, next, -1);
}

void COutOpElementIndex::onSOChangeScope(int32_t id) {
    controller().publishElementPointerIndex(false);
    COutOperation::onCLChangeScope(id);
}

void COutOpElementIndex::onSOEnterScope(int32_t id) {
    controller().publishElementPointerIndex(false);
    COutOperation::onCLEnterScope(id);
}

void COutOpElementIndex::onSOExitScope(int32_t id) {
    controller().publishElementPointerIndex(false);
    COutOperation::onCLExitScope(id);
}

}  // namespace SWC
