/*
 * Reports how far a cyclic input moved between evaluations, while ticks count the time since the
 * last one. When the timeout is reached, tick requests an update; evaluate restarts the count.
 */
#include "pfe/cderivation.h"

#include <cmath>

namespace PFE {

void CDerivation::bindInputs() {
    input_ = bindInput("Input");
    timeOut_ = readFloat("TimeOut");
}

void CDerivation::onMsgPFETick(const CMsgPFETick&) { tick(); }

void CDerivation::tick() {
    std::lock_guard<std::recursive_mutex> guard(networkLock());
    ++tickCount_;
    // A timeout of 0.5 is reached at the 50th tick.
    if (tickCount_ >= static_cast<int32_t>(timeOut_ * 100.0)) update();
}

double CDerivation::evaluate() {
    tickCount_ = 0;
    const double input = input_->getCachedValue();
    double result = 0;
    if (first_) {
        previousInput_ = input;
        first_ = false;
    } else {
        double d = input - previousInput_;
        // A smaller change leaves previousInput_ alone, so slow drift adds up until it counts.
        if (std::fabs(d) >= kTolerance) {
            // From 0.9 to 0.1 is -0.8, corrected to +0.2.
            if (d > 0.5) {
                d -= 1.0;
            } else if (d < -0.5) {
                d += 1.0;
            }
            previousInput_ = input;
            result = d;
        }
    }
    lastResult_ = result;
    return result;
}

}  // namespace PFE
