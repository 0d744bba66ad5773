/*
 * Delegates each question to one of two conditions, picked by the current answer of a third.
 * Without all three conditions it is never fulfilled and doesn't advance, whereas reset still
 * reaches those that exist.
 */
#include "usp/crepeatconditionswitched.h"

namespace USP {

bool CRepeatConditionSwitched::isFulfilled() {
    if (!complete()) return false;
    return selector_->isFulfilled() ? whenFulfilled_->isFulfilled() : otherwise_->isFulfilled();
}

bool CRepeatConditionSwitched::isFulfilledWith(const double& amount) {
    if (!complete()) return false;
    return selector_->isFulfilled() ? whenFulfilled_->isFulfilledWith(amount) : otherwise_->isFulfilledWith(amount);
}

void CRepeatConditionSwitched::reset() {
    if (!whenFulfilled_.isNull()) whenFulfilled_->reset();
    if (!otherwise_.isNull()) otherwise_->reset();
    if (!selector_.isNull()) selector_->reset();
}

bool CRepeatConditionSwitched::advance() {
    if (!complete()) return false;
    // The selector moves first, so the branch that advances is the one chosen by its new state.
    // The other branch keeps its count.
    selector_->advance();
    if (selector_->isFulfilled()) {
        whenFulfilled_->advance();
        if (!updateWhenFulfilled_.isNull()) updateWhenFulfilled_->update();
    } else {
        otherwise_->advance();
        if (!updateOtherwise_.isNull()) updateOtherwise_->update();
    }
    return true;
}

void CRepeatConditionSwitched::traceState() {}

}  // namespace USP
