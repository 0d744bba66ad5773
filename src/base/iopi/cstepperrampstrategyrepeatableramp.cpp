#include "iopi/cstepperrampstrategyrepeatableramp.h"

#include <algorithm>

namespace IOPI {

void CStepperRampStrategyRepeatableRamp::generate(int32_t& steps, int32_t& timeUs, IStepperRampCB* cb) {
    int32_t s = steps;
    int32_t t = timeUs;
    runChildren(s, t, nullptr);
    const int32_t d = steps - s;
    const int64_t dt = static_cast<int64_t>(timeUs) - t;
    if (d <= 0) return;
    const int32_t k = steps / d;
    if (cb != nullptr) {
        for (int32_t r = k; r > 0;) {
            const int32_t b = std::min(r, 255);
            cb->beginBlock(b);
            int32_t once = steps;
            int32_t onceTime = timeUs;
            runChildren(once, onceTime, cb);
            cb->endBlock();
            r -= b;
        }
    }
    steps -= d * k;
    timeUs = static_cast<int32_t>(std::clamp<int64_t>(timeUs - dt * k, INT32_MIN, INT32_MAX));
}

}  // namespace IOPI
