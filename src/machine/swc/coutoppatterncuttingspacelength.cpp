/*
 * Copies the layers of the cutting-space length onto a clone of the darning length, writes that
 * clone through the processor, and then lets the base class handle the event. The id is passed by
 * reference, so after a successful sync the base class works on the darning length, and otherwise
 * on the id that came in.
 */
#include "swc/coutoppatterncuttingspacelength.h"

#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "uspi/iuniversalsewingprocessor.h"

namespace SWC {

namespace {

enum : int32_t {
    kSyncCuttingSpaceLength = PARI::SEW_PATTERN_CUTTING_SPACE_LENGTH,
    kSyncDarningLength = PARI::SEW_PATTERN_DARNING_LENGTH,
};

}  // namespace

COutOpPatternCuttingSpaceLength::COutOpPatternCuttingSpaceLength(ISewingController* controller)
    : COutOperation(controller) {}

bool COutOpPatternCuttingSpaceLength::syncDarningLength(int32_t& id) {
    USPI::IUniversalSewingProcessor* processor = usp();
    ParameterPtr darning = controlInput(kSyncDarningLength);
    if (processor == nullptr || !hasValue(darning)) return false;
    ParameterPtr cutting = controlInput(kSyncCuttingSpaceLength);
    ParameterPtr copy(darning->clone());
    // Answers false for a missing link or an empty layer; the copy then keeps the darning length's
    // own value there.
    auto layerValue = [&cutting](int32_t layer, float& value) {
        const PARI::CVariant* v = cutting.isNull() ? nullptr : cutting->getValue(layer, true);
        if (v == nullptr || v->isNull()) return false;
        value = static_cast<float>(v->asDouble());
        return true;
    };
    float value = 0.0f;
    if (layerValue(PARI::CParameter::TEMP, value)) copy->setTempFloat(value);
    if (layerValue(PARI::CParameter::USER, value)) copy->setUserFloat(value);
    if (layerValue(PARI::CParameter::DEFAULT, value)) copy->setDefaultValue(new PARI::CVariant(value));
    for (int32_t layer : {PARI::CParameter::TEMP, PARI::CParameter::USER, PARI::CParameter::DEFAULT}) {
        // Only layers already set in the darning length are written, and the last argument is true
        // just for TEMP. With TEMP and DEFAULT set there are two calls, the first with true and
        // the second with false.
        if (darning->isLayerSet(layer)) {
            processor->setControlLinkValue(copy, nullptr, true, true, false, layer == PARI::CParameter::TEMP);
        }
    }
    id = kSyncDarningLength;
    return true;
}

void COutOpPatternCuttingSpaceLength::onCLChangeRange(int32_t id) {
    refreshStitchSnapShot(currentPatternIndex());
    syncDarningLength(id);
    COutOperation::onCLChangeRange(id);
}

void COutOpPatternCuttingSpaceLength::onCLChangeScope(int32_t id) {
    syncDarningLength(id);
    COutOperation::onCLChangeValue(id);
}

void COutOpPatternCuttingSpaceLength::onCLChangeValue(int32_t id) {
    syncDarningLength(id);
    COutOperation::onCLChangeValue(id);
}

void COutOpPatternCuttingSpaceLength::onCLEnterScope(int32_t id) {
    syncDarningLength(id);
    COutOperation::onCLEnterScope(id);
}

}  // namespace SWC
