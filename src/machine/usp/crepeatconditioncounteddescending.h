#pragma once
// Counts a remainder (the counter) down from the count that the source holds.
#include "usp/irepeatcondition.h"

namespace USP {

class CRepeatConditionCountedDescending : public IRepeatCondition {
public:
    // Keeps only control links.
    CRepeatConditionCountedDescending(const COperandPtr& counter, const COperandPtr& source, const char* name)
        : IRepeatCondition(name), counter_(acceptLink(counter)), source_(acceptLink(source)) {}

    bool isFulfilled() override;
    void reset() override;
    void traceState() override;
    bool advance() override;

private:
    COperandPtr counter_;
    COperandPtr source_;
};

}  // namespace USP
