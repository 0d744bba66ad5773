#pragma once
// A selector condition chooses which of two conditions decides.
#include "usp/irepeatcondition.h"

namespace USP {

class CRepeatConditionSwitched : public IRepeatCondition {
public:
    // The update operands are kept only when they are of kind 6.
    CRepeatConditionSwitched(const CConditionPtr& selector, const CConditionPtr& whenFulfilled,
                             const CConditionPtr& otherwise, const COperandPtr& updateWhenFulfilled,
                             const COperandPtr& updateOtherwise, const char* name)
        : IRepeatCondition(name),
          selector_(selector),
          whenFulfilled_(whenFulfilled),
          otherwise_(otherwise),
          updateWhenFulfilled_(accept(updateWhenFulfilled, 6)),
          updateOtherwise_(accept(updateOtherwise, 6)) {}

    bool isFulfilled() override;
    // As the chosen condition would be with the extra amount.
    bool isFulfilledWith(const double& amount) override;
    void reset() override;
    void traceState() override;
    bool advance() override;

private:
    bool complete() const { return !selector_.isNull() && !whenFulfilled_.isNull() && !otherwise_.isNull(); }

    CConditionPtr selector_;
    CConditionPtr whenFulfilled_;
    CConditionPtr otherwise_;
    COperandPtr updateWhenFulfilled_;
    COperandPtr updateOtherwise_;
};

}  // namespace USP
