#include "swc/cinoppatterncuttingspacelength.h"

#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "swc/cswccombinationstarter.h"
#include "swc/isewingcontroller.h"
#include "swc/swctrace.h"

namespace SWC {

namespace {

enum : uint16_t {
    kLengthControlMode = PARI::SEW_LENGTH_CONTROL_MODE,
    kCuttingSpaceLength = PARI::SEW_PATTERN_CUTTING_SPACE_LENGTH,
    kDarningLength = PARI::SEW_PATTERN_DARNING_LENGTH,
};

}  // namespace

CInOpPatternCuttingSpaceLength::CInOpPatternCuttingSpaceLength(ISewingController* controller)
    : CInOperation(controller) {}

void CInOpPatternCuttingSpaceLength::onParamChanged(const ConstParameterPtr& parameter) {
    if (usp() == nullptr || !PARI::parameterHasValue(parameter, PARI::CParameter::TEMP, true)) return;
    const float value = static_cast<float>(parameter->getValue(PARI::CParameter::TEMP, true)->asDouble());
    ParameterPtr twin = controlInput(parameter->getId() == kCuttingSpaceLength ? kDarningLength : kCuttingSpaceLength);
    if (!twin.isNull()) {
        ParameterPtr copy(twin->clone());
        copy->setTempFloat(value);
        writeControlLink(copy, true, true, false);
    }
    if (!writeControlLink(copyOf(parameter), true, true, false)) {
        if (auto writer = trace.writer(TCSI::TL_INFO); BTI::ITypedWriter* w = writer.get()) {
            *w << "setControlLinkValue(aParameter)   Parameter: " << parameter->getName() << " failed";
        }
    }
    if (!controller().isMachineRunning()) {
        trace(TCSI::TL_INFO,
              "CInOpPatternCuttingSpaceLength::notifyChange( SEW_PATTERN_CUTTING_SPACE_LENGTH ) ---> LMS replay");
        if (CSwcCombinationStarter* starter = controller().getItsCSwcCombinationStarter()) {
            starter->rewindToLMSPattern();
        }
        writeRequested(ParameterPtr(new PARI::CParameter(kLengthControlMode, new PARI::CVariant(int32_t{1}))));
    }
    refreshStitchSnapShot(-1);
}

}  // namespace SWC
