#include "iopi/cstepperrampstrategydelay.h"

#include "iopi/cstepperrampstrategyaslateaspossible.h"
#include "seri/attributes.h"

namespace IOPI {

void CStepperRampStrategyDelay::describeAttributes(SERI::ISerContext& context) {
    IStepperRampStrategy::describeAttributes(context);
    SERI::addAttribute(context, "DelayUs", delayUs_, SERI::kMayBeLeftOut);
}

void CStepperRampStrategyDelay::generate(int32_t&, int32_t& timeUs, IStepperRampCB* cb) {
    if (cb != nullptr) {
        cb->beginBlock(1);
        emitPauses(cb, delayUs_);
        cb->endBlock();
    }
    timeUs -= delayUs_;
}

}  // namespace IOPI
