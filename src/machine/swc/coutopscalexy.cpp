/*
 * Reacts to the scale control links in two strands. The link of the changed axis is cloned, fitted
 * and made the current parameter, from which the stitch, the snapshot and the published value
 * follow. Alongside, the scale range of the whole combination is computed and published under its
 * own id, even when the axis has no link.
 */
#include "swc/coutopscalexy.h"

#include "fatal/assertionfailed.h"
#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "swc/cswchelper.h"
#include "swc/isewingcontroller.h"

namespace SWC {

namespace {

enum : uint16_t {
    kCombinationX = PARI::SEW_COMBINATION_SCALE_X,
    kCombinationY = PARI::SEW_COMBINATION_SCALE_Y,
    kScaleXId = PARI::SEW_SCALE_X,
};

}  // namespace

COutOpScaleXY::COutOpScaleXY(ISewingController* controller) : COutOperation(controller) {}

// Returns the fitted copy of the link, or a null pointer when there is no link. Publishing the
// combination scale is a side effect that happens in both cases.
COutOperation::ParameterPtr COutOpScaleXY::prepareScaleParameter(int32_t id) {
    ParameterPtr scale;
    ParameterPtr link = controlInput(id);
    if (!link.isNull()) {
        TQX_CHECK(link->getId() == id);
        // Fitting works on a clone, so the control link itself keeps its unrounded value.
        scale = ParameterPtr(link->clone());
        fitToResolution(scale);
        controller().updateThreadTensionStrategy(scale);
    }
    ParameterPtr common(new PARI::CParameter(static_cast<uint16_t>(id), new PARI::CVariant(0.0f),
                                             new PARI::CVariant(0.0f), new PARI::CVariant(0.0f)));
    CSwcHelper::computeCombinationRange(common);
    // Missing or null bounds become 0.0, so the combination parameter gets a number in each place.
    auto number = [](const PARI::CVariant* value) {
        return value == nullptr || value->isNull() ? 0.0f : static_cast<float>(value->asDouble());
    };
    ParameterPtr combination(new PARI::CParameter(id == kScaleXId ? kCombinationX : kCombinationY,
                                                  new PARI::CVariant(0.0f), new PARI::CVariant(0.0f),
                                                  new PARI::CVariant(0.0f)));
    // The computed value goes into the default, not into the temporary layer, which is cleared
    // first so that the 0.0 from the constructor does not remain there.
    combination->clearLayer(PARI::CParameter::TEMP);
    combination->setMinValue(new PARI::CVariant(number(common->getMinValue())));
    combination->setMaxValue(new PARI::CVariant(number(common->getMaxValue())));
    combination->setDefaultValue(new PARI::CVariant(number(common->getValue(PARI::CParameter::TEMP, true))));
    publish(combination);
    return scale;
}

// The order matters: the current parameter is set first because the last call publishes it, and
// the stitch is updated before the snapshot is refreshed.
void COutOpScaleXY::followScale(int32_t id) {
    setCurrentParameter(prepareScaleParameter(id));
    updateCurrentStitch(id, false);
    refreshStitchSnapShot(currentPatternIndex());
    publishCurrentParameter(id);
}

void COutOpScaleXY::onCLChangeRange(int32_t id) { followScale(id); }
void COutOpScaleXY::onCLChangeScope(int32_t id) { followScale(id); }
void COutOpScaleXY::onCLChangeValue(int32_t id) { followScale(id); }

void COutOpScaleXY::onCLEnterScope(int32_t id) {
    // The maximum scale factor is reset before the new scale is prepared, and only for X, so
    // entering the scope of Y afterwards does not reset it again.
    if (id == kScaleXId) controller().resetMaxScaleFactor();
    followScale(id);
    controller().activateVirtualFunction(id, true);
}

}  // namespace SWC
