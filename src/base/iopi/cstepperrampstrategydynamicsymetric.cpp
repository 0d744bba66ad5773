#include "iopi/cstepperrampstrategydynamicsymetric.h"

#include "iopi/iopitrace.h"
#include "seri/attributes.h"

namespace IOPI {

void CStepperRampStrategyDynamicSymetric::describeAttributes(SERI::ISerContext& context) {
    IStepperRampStrategy::describeAttributes(context);
    SERI::addCollection(context, "Ramp", ramp_);
}

void CStepperRampStrategyDynamicSymetric::generate(int32_t& steps, int32_t& timeUs, IStepperRampCB* cb) {
    if (ramp_.empty()) {
        if (steps > 0) trace(TCSI::TL_ERROR, "dynamic ramp " + getStrategyName() + " has no step times");
        return;
    }
    const int32_t n = steps;
    const int32_t h = n / 2;
    const int32_t r = n % 2;
    if (cb != nullptr) cb->beginBlock(1);
    trace(TCSI::TL_INFO, "Acceleration");
    int32_t i = 0;
    for (int32_t k = 0; k < h; ++k) step(i++, steps, timeUs, cb);
    if (i > 0) --i;
    trace(TCSI::TL_INFO, "Const");
    for (int32_t k = 0; k < r; ++k) step(i, steps, timeUs, cb);
    trace(TCSI::TL_INFO, "Deceleration");
    for (int32_t k = 0; k < h; ++k) step(i--, steps, timeUs, cb);
    if (cb != nullptr) cb->endBlock();
}

void CStepperRampStrategyDynamicSymetric::step(int32_t index, int32_t& steps, int32_t& timeUs, IStepperRampCB* cb) {
    const int32_t last = static_cast<int32_t>(ramp_.size()) - 1;
    const uint16_t t = ramp_[static_cast<size_t>(index >= last ? last : index)];
    timeUs -= t;
    steps -= 1;
    auto writer = trace.writer(TCSI::TL_INFO);
    if (BTI::ITypedWriter* w = writer.get()) {
        *w << "index: " << index << " Time: " << static_cast<int32_t>(t) << " Remainigsteps: " << steps
           << " RemainingTime: " << timeUs;
    }
    if (cb != nullptr) cb->addStepTimeUs(t);
}

}  // namespace IOPI
