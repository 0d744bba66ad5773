/*
 * Keeps its output in the expression's last value and changes it on set, reset or a rising clock,
 * in that order of priority.
 */
#include "pfe/cdflipflop.h"

namespace PFE {

void CDFlipflop::bindInputs() {
    clock_ = bindInput("InputClock");
    data_ = bindInput("InputData");
    notReset_ = bindInput("InputNotReset");
    notSet_ = bindInput("InputNotSet");
}

double CDFlipflop::evaluate() {
    const double clock = clock_->getCachedValue();
    const double data = data_->getCachedValue();
    const double notReset = notReset_->getCachedValue();
    const double notSet = notSet_->getCachedValue();
    double result = getLastValue();
    if (notSet == 0.0) {
        result = 1;
    } else if (notReset == 0.0) {
        result = 0;
    } else if (previousClock_ == 0.0 && clock > 0.0) {
        result = data;
    }
    // Updated even while set or reset is active, so a clock edge in that time is not acted on
    // later.
    previousClock_ = clock;
    return result;
}

}  // namespace PFE
