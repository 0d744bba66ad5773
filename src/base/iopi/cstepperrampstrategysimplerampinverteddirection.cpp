#include "iopi/cstepperrampstrategysimplerampinverteddirection.h"

namespace IOPI {

void CStepperRampStrategySimpleRampInvertedDirection::generate(int32_t& steps, int32_t& timeUs, IStepperRampCB* cb) {
    if (cb == nullptr) {
        steps += static_cast<int32_t>(getRamp().size());
        timeUs -= getTotalTimeUs();
        return;
    }
    cb->invertDirection();
    cb->beginBlock(1);
    for (uint16_t t : getRamp()) {
        steps += 1;
        timeUs -= t;
        cb->addStepTimeUs(t);
    }
    cb->endBlock();
    cb->invertDirection();
}

}  // namespace IOPI
