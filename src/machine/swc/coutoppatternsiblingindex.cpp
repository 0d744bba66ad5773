/*
 * Acts on the sibling value before the base class handles the event. Whether a SEW_ZOOM_X link
 * exists selects the way: without one the value is a segment number to move to, with one it
 * chooses a zoom factor.
 */
#include "swc/coutoppatternsiblingindex.h"

#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "swc/cswccombinationstarter.h"
#include "swc/isewingcontroller.h"
#include "uspi/iuniversalsewingprocessor.h"

namespace SWC {

namespace {

constexpr uint16_t kSiblingZoomX = PARI::SEW_ZOOM_X;

}  // namespace

// The starter is fetched once here, so controller must not be null. The starter itself may be null
// and is checked before use.
COutOpPatternSiblingIndex::COutOpPatternSiblingIndex(ISewingController* controller)
    : COutOperation(controller), itsStarter(controller->getItsCSwcCombinationStarter()) {}

void COutOpPatternSiblingIndex::followSiblingIndex(int32_t id) {
    USPI::IUniversalSewingProcessor* processor = usp();
    ParameterPtr sibling = controlInput(id);
    if (processor == nullptr || !hasValue(sibling)) return;
    const int32_t value = sibling->getValue(PARI::CParameter::TEMP, true)->asLong();
    if (controlInput(kSiblingZoomX).isNull()) {
        int32_t patterns = 0, segments = 0, actions = 0;
        combinationCounts(patterns, segments, actions);
        const PARI::CVariant* maximum = sibling->getMaxValue();
        const int32_t pattern = currentPatternIndex();
        // The value serves as a segment number only when its range matches the segment count: a
        // maximum of 2 fits 3 segments, since 2 + 1 = 3. Otherwise, or without a current pattern,
        // nothing moves.
        if (maximum != nullptr && !maximum->isNull() && maximum->asLong() + 1 == segments && pattern >= 0) {
            processor->selectPosition(pattern, value, -1, true);
            if (itsStarter != nullptr) itsStarter->rewindByLevel(1);
        }
        return;
    }
    // Sibling 1 gives 0.67, while 0 or 2 gives 1.0.
    const float zoom = value == 1 ? 0.67f : 1.0f;
    processor->setControlLinkValue(ParameterPtr(new PARI::CParameter(kSiblingZoomX, new PARI::CVariant(zoom))), nullptr,
                                   true, true, true, true);
    refreshStitchView(currentPatternIndex(), id, false, false);
}

void COutOpPatternSiblingIndex::onCLChangeScope(int32_t id) {
    followSiblingIndex(id);
    COutOperation::onCLChangeScope(id);
}

void COutOpPatternSiblingIndex::onCLChangeValue(int32_t id) {
    followSiblingIndex(id);
    COutOperation::onCLChangeValue(id);
}

void COutOpPatternSiblingIndex::onCLEnterScope(int32_t id) {
    followSiblingIndex(id);
    COutOperation::onCLEnterScope(id);
}

}  // namespace SWC
