#pragma once
// Counts up (the counter) to the limit; a limit below 1 is never reached.
#include "usp/irepeatcondition.h"

namespace USP {

class CRepeatConditionCountedAscending : public IRepeatCondition {
public:
    // Keeps only control links.
    CRepeatConditionCountedAscending(const COperandPtr& counter, const COperandPtr& limit, const char* name)
        : IRepeatCondition(name), counter_(acceptLink(counter)), limit_(acceptLink(limit)) {}

    bool isFulfilled() override;
    void reset() override;
    void traceState() override;
    bool advance() override;

private:
    COperandPtr counter_;
    COperandPtr limit_;
};

}  // namespace USP
