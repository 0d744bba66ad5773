/*
 * Counts upward in a linked parameter and starts over after the limit: with limit 3, successive
 * advances from 0 give 1, 2, 3, 0.
 */
#include "usp/crepeatconditioncountedascending.h"

namespace USP {

bool CRepeatConditionCountedAscending::isFulfilled() {
    int32_t limit = 0;
    int32_t counter = 0;
    if (!valueOf(limit_, limit) || limit < 1 || !valueOf(counter_, counter)) return false;
    return counter >= limit;
}

void CRepeatConditionCountedAscending::reset() {
    if (hasParameter(counter_)) setValue(counter_, 0);
}

bool CRepeatConditionCountedAscending::advance() {
    if (!hasParameter(counter_) || limit_.isNull()) return false;
    if (isFulfilled()) {
        reset();
    } else {
        int32_t counter = 0;
        // A counter that can't be read counts as 0, so the step below writes 1.
        valueOf(counter_, counter);
        setValue(counter_, counter + 1);
    }
    return true;
}

void CRepeatConditionCountedAscending::traceState() {}

}  // namespace USP
