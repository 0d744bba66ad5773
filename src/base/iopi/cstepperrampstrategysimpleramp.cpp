#include "iopi/cstepperrampstrategysimpleramp.h"

#include "seri/attributes.h"

namespace IOPI {

void CStepperRampStrategySimpleRamp::describeAttributes(SERI::ISerContext& context) {
    IStepperRampStrategy::describeAttributes(context);
    SERI::addCollection(context, "Ramp", ramp_);
}

int32_t CStepperRampStrategySimpleRamp::getTotalTimeUs() {
    if (totalUs_ == 0) {
        for (uint16_t t : ramp_) totalUs_ += t;
    }
    return totalUs_;
}

void CStepperRampStrategySimpleRamp::resolveReferences(IStepperRampStrategy* root) {
    if (root == this) getTotalTimeUs();
}

void CStepperRampStrategySimpleRamp::generate(int32_t& steps, int32_t& timeUs, IStepperRampCB* cb) {
    if (cb == nullptr) {
        steps -= getStepCount();
        timeUs -= getTotalTimeUs();
        return;
    }
    cb->beginBlock(1);
    for (uint16_t t : ramp_) {
        steps -= 1;
        timeUs -= t;
        cb->addStepTimeUs(t);
    }
    cb->endBlock();
}
}  // namespace IOPI
