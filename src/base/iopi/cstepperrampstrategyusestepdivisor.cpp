#include "iopi/cstepperrampstrategyusestepdivisor.h"

#include "seri/attributes.h"

namespace IOPI {

void CStepperRampStrategyUseStepDivisor::describeAttributes(SERI::ISerContext& context) {
    IStepperRampStrategy::describeAttributes(context);
    SERI::addAttribute(context, "StepDivisor", value_);
}

void CStepperRampStrategyUseStepDivisor::generate(int32_t&, int32_t&, IStepperRampCB* cb) {
    if (cb == nullptr) return;
    cb->setStepDivisor(value_);
}

}  // namespace IOPI
