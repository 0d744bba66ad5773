#include "swc/cinopscalexy.h"

#include "fatal/assertionfailed.h"
#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "swc/cswchelper.h"
#include "swc/isewingcontroller.h"

namespace SWC {

namespace {

constexpr uint16_t kScaleX = PARI::SEW_SCALE_X;

}  // namespace

CInOpScaleXY::CInOpScaleXY(ISewingController* controller) : CInOperation(controller) {}

void CInOpScaleXY::onParamChanged(const ConstParameterPtr& parameter) {
    if (parameter.isNull()) return;
    ParameterPtr copy = copyOf(parameter);
    const bool scaleX = copy->getId() == kScaleX;
    if (scaleX && CSwcHelper::isScalingRestrictionIgnored()) {
        controller().recalculateRestrictedRange(!controller().isMachineRunning());
    }
    ParameterPtr link = controlInput(copy->getId());
    if (hasValue(copy) && !link.isNull()) {
        const PARI::CVariant* lower = link->getMinValue();
        const PARI::CVariant* upper = link->getMaxValue();
        if (lower != nullptr && !lower->isNull() && upper != nullptr && !upper->isNull()) {
            const float value = static_cast<float>(copy->getValue(PARI::CParameter::TEMP, true)->asDouble());
            if (value < static_cast<float>(lower->asDouble()))
                copy->setTempFloat(static_cast<float>(lower->asDouble()));
            if (value > static_cast<float>(upper->asDouble()))
                copy->setTempFloat(static_cast<float>(upper->asDouble()));
        }
    }
    if (scaleX) clearNeedleBarRangeFittedIfStopped();
    writeRequested(copy);
}

void CInOpScaleXY::onParamChangedRelative(const ConstParameterPtr&) { TQX_FATAL(); }

}  // namespace SWC
