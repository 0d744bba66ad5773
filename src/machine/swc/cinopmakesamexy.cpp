#include "swc/cinopmakesamexy.h"

#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "swc/cswchelper.h"
#include "swc/isewingcontroller.h"
#include "uspi/iuniversalsewingprocessor.h"

namespace SWC {

namespace {

enum : uint16_t {
    kMakeSameScaleX = PARI::SEW_SCALE_X,
    kMakeSameScaleY = PARI::SEW_SCALE_Y,
    kMakeSameWidth = PARI::SEW_MAKE_SAME_WIDTH,
};

}  // namespace

CInOpMakeSameXY::CInOpMakeSameXY(ISewingController* controller) : CInOperation(controller) {}

void CInOpMakeSameXY::onParamChanged(const ConstParameterPtr& parameter) {
    if (!PARI::parameterHasValue(parameter, PARI::CParameter::TEMP, true)) return;
    const uint16_t patternId = parameter->getId() == kMakeSameWidth ? kMakeSameScaleX : kMakeSameScaleY;
    ParameterPtr common(
        new PARI::CParameter(patternId, new PARI::CVariant(0.0f), new PARI::CVariant(0.0f), new PARI::CVariant(0.0f)));
    CSwcHelper::computeCombinationRange(common);
    const float value =
        hasValue(common) ? static_cast<float>(common->getValue(PARI::CParameter::TEMP, true)->asDouble()) : 0.0f;
    if (USPI::IUniversalSewingProcessor* processor = usp()) {
        const int32_t count = processor->getPatternCount();
        for (int32_t pattern = 0; pattern < count; ++pattern) {
            ParameterPtr link = processor->getControlInputParameter(patternId, pattern, -1, -1);
            if (!hasValue(link)) continue;
            ParameterPtr copy(link->clone());
            copy->setTempFloat(value);
            USPI::CUspElementPosition at;
            at.pattern = pattern;
            processor->setControlLinkValue(copy, &at, true, true, true, true);
        }
    }
    controller().updateStitchSnapShot(false, -1, false, false);
}

}  // namespace SWC
