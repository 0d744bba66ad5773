/*
 * Counts a linked remainder down and reloads it from the source: with source 3 the counter runs 3,
 * 2, 1, 3. The condition holds at 1, not at 0, so the reload happens on the advance after it was
 * fulfilled.
 */
#include "usp/crepeatconditioncounteddescending.h"

namespace USP {

bool CRepeatConditionCountedDescending::isFulfilled() {
    int32_t source = 0;
    if (counter_.isNull() || !valueOf(source_, source) || source < 1) return false;
    int32_t counter = 0;
    return valueOf(counter_, counter) && counter == 1;
}

void CRepeatConditionCountedDescending::reset() {
    int32_t source = 0;
    if (!hasParameter(counter_) || !valueOf(source_, source)) return;
    setValue(counter_, source);
}

bool CRepeatConditionCountedDescending::advance() {
    if (!hasParameter(counter_) || !hasParameter(source_)) return false;
    int32_t counter = 0;
    valueOf(counter_, counter);
    if (counter > 1) {
        setValue(counter_, counter - 1);
        return true;
    }
    int32_t source = 0;
    if (valueOf(source_, source) && source > 0) {
        reset();
        return true;
    }
    // With nothing to reload, the counter is brought to 0, and written just when it differs.
    if (counter != 0) setValue(counter_, 0);
    return false;
}

void CRepeatConditionCountedDescending::traceState() {}

}  // namespace USP
