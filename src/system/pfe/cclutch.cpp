/*
 * Integrates the changes of a cyclic input into a position of its own, which starts from the
 * initial value. Each evaluation takes the shortest way from the previous input, then limits and
 * finally wraps the result.
 */
#include "pfe/cclutch.h"

#include <cmath>

namespace PFE {

void CClutch::bindInputs() {
    initialValue_ = readFloat("InitialValue");
    loadFromRegistry(initialValue_);
    lowerLimit_ = readFloat("MinValue");
    upperLimit_ = readFloat("MaxValue");
    declutch_ = bindInput("InputDeclutch");
    value_ = bindInput("InputValue");
}

double CClutch::evaluate() {
    const double input = value_->getCachedValue();
    const double declutch = declutch_->getCachedValue();
    // There is no previous input yet, so the first evaluation only sets the start position.
    if (first_) {
        position_ = initialValue_;
        first_ = false;
    } else if (std::fabs(declutch) < kTolerance) {
        double d = input - previousInput_;
        // A jump of more than half a turn is taken as a wrap: 0.95 to 0.05 is -0.9, which becomes
        // +0.1. Exactly half a turn counts as forward in both directions.
        if (d > 0.5) {
            d -= 1.0;
        } else if (d <= -0.5) {
            d += 1.0;
        }
        position_ += d;
        if (std::fabs(upperLimit_ - lowerLimit_) >= kTolerance) {
            if (lowerLimit_ > position_) {
                position_ = lowerLimit_;
            } else if (position_ > upperLimit_) {
                position_ = upperLimit_;
            }
        }
        if (position_ >= 1.0) {
            position_ -= 1.0;
        } else if (position_ < 0.0) {
            position_ += 1.0;
        }
    }
    // Stored while declutched too, so movement made in that time is not caught up on engaging.
    previousInput_ = input;
    return position_;
}

void CClutch::onMsgPFESaveItemValues(const PFEI::CMsgPFESaveItemValues&) {
    std::lock_guard<std::recursive_mutex> guard(networkLock());
    saveToRegistry();
}

}  // namespace PFE
