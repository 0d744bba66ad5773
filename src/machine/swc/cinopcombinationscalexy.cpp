/*
 * Turns one scale for the whole combination into a scale for each pattern. The requested scale
 * divided by the common one gives a ratio, and each pattern's own scale is multiplied by it, so
 * the patterns keep their proportions up to rounding. The common scale is then published and the
 * stitch snapshot updated.
 */
#include "swc/cinopcombinationscalexy.h"

#include <cmath>

#include "bti/numericfunctions.h"
#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "swc/cswchelper.h"
#include "swc/isewingcontroller.h"
#include "uspi/iuniversalsewingprocessor.h"

namespace SWC {

namespace {

enum : uint16_t {
    kCombinationScaleX = PARI::SEW_COMBINATION_SCALE_X,
    kPatternScaleX = PARI::SEW_SCALE_X,
    kPatternScaleY = PARI::SEW_SCALE_Y,
};

}  // namespace

CInOpCombinationScaleXY::CInOpCombinationScaleXY(ISewingController* controller) : CInOperation(controller) {}

float CInOpCombinationScaleXY::scalePatterns(uint16_t patternId, float scale) {
    ParameterPtr common(
        new PARI::CParameter(patternId, new PARI::CVariant(0.0f), new PARI::CVariant(0.0f), new PARI::CVariant(0.0f)));
    // The parameter goes in with zeros and its value is read back as the common scale; without a
    // value the scale counts as 0 and no pattern is changed.
    CSwcHelper::computeCombinationRange(common);
    const float current =
        hasValue(common) ? static_cast<float>(common->getValue(PARI::CParameter::TEMP, true)->asDouble()) : 0.0f;
    // Lifts tiny, zero and negative requests just above the limit tested below: 0.005 becomes
    // 0.011.
    if (scale < 0.01f) scale = 0.01f + 0.001f;
    USPI::IUniversalSewingProcessor* processor = usp();
    // Keeps a common scale of 0 out of the division below, while a small tolerance still admits
    // one that lies at 0.01.
    const bool scalable = current > 0.01f || std::fabs(current - 0.01f) <= 0.001f;
    if (processor != nullptr && scalable && scale > 0.01f) {
        // With a common scale of 2.0 and a request of 1.0 the ratio is 0.5, so a pattern at 1.5
        // goes to 0.75.
        const float ratio = scale / current;
        const int32_t count = processor->getPatternCount();
        for (int32_t pattern = 0; pattern < count; ++pattern) {
            ParameterPtr link = processor->getControlInputParameter(patternId, pattern, -1, -1);
            // Patterns without a value for this scale are passed over, not given one.
            if (!hasValue(link)) continue;
            float value = static_cast<float>(link->getValue(PARI::CParameter::TEMP, true)->asDouble()) * ratio;
            BTI::roundToStep(value, 0.01f);
            // The change is made on a clone, so the parameter obtained from the processor is not
            // altered before the write.
            ParameterPtr copy(link->clone());
            copy->setTempFloat(value);
            USPI::CUspElementPosition at;
            at.pattern = pattern;
            processor->setControlLinkValue(copy, &at, true, true, false, true);
        }
    }
    return current;
}

void CInOpCombinationScaleXY::onParamChanged(const ConstParameterPtr& parameter) {
    if (!PARI::parameterHasValue(parameter, PARI::CParameter::TEMP, true)) return;
    const float requested = static_cast<float>(parameter->getValue(PARI::CParameter::TEMP, true)->asDouble());
    // Any id other than the combination's X scale is treated as the Y scale.
    const uint16_t patternId = parameter->getId() == kCombinationScaleX ? kPatternScaleX : kPatternScaleY;
    const float common = scalePatterns(patternId, requested);
    controller().publishParameter(ParameterPtr(new PARI::CParameter(
        parameter->getId(), new PARI::CVariant(common), new PARI::CVariant(0.0f), new PARI::CVariant(1.0f))));
    controller().updateStitchSnapShot(false, -1, false, false);
}

}  // namespace SWC
