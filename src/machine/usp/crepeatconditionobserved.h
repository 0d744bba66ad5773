#pragma once
// Fulfilled while an operand's value is above 0.0.
#include "usp/irepeatcondition.h"

namespace USP {

class CRepeatConditionObserved : public IRepeatCondition {
public:
    CRepeatConditionObserved(const COperandPtr& operand, const char* name)
        : IRepeatCondition(name), operand_(accept(operand)) {}

    bool isFulfilled() override;
    void reset() override;
    void traceState() override;
    bool advance() override;

private:
    COperandPtr operand_;
};

}  // namespace USP
