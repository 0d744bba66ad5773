/*
 * Runs a strategy once for every step count and keeps two tables indexed by that count: the time
 * itself and the highest time so far. calculate must come before the getters, which otherwise find
 * an empty table, trace an error and return 0.
 */
#include "iopi/cstepperramptraversingtimecalculator.h"

#include <algorithm>
#include <cstdlib>

#include "fatal/assertionfailed.h"
#include "iopi/iopitrace.h"

namespace IOPI {

void CStepperRampTraversingTimeCalculator::calculate(const CStepperRampStrategyPtr& strategy, int32_t maxSteps) {
    TQX_CHECK(!strategy.isNull());
    const int64_t count = std::llabs(static_cast<int64_t>(maxSteps));
    times_.assign(1, 0);
    highest_.assign(1, 0);
    for (int64_t n = 1; n <= count; ++n) {
        int32_t s = static_cast<int32_t>(n);
        int32_t t = 0;
        strategy->generate(s, t, nullptr);
        // Time is counted down from 0, so t = -250 becomes 250; INT32_MIN has no positive
        // counterpart in 32 bits and is capped.
        const int32_t time = t == INT32_MIN ? INT32_MAX : -t;
        times_.push_back(time);
        // Times of 0, 5, 9, 7 give 0, 5, 9, 9 here.
        highest_.push_back(std::max(time, highest_.back()));
    }
}

int32_t CStepperRampTraversingTimeCalculator::lookUp(const std::vector<int32_t>& table, int32_t steps) const {
    const int64_t n = std::llabs(static_cast<int64_t>(steps));
    if (n < static_cast<int64_t>(table.size())) return table[static_cast<size_t>(n)];
    auto writer = trace.writer(TCSI::TL_ERROR);
    if (BTI::ITypedWriter* w = writer.get()) {
        *w << " More steps then calculated! Steps: " << static_cast<int32_t>(n)
           << " MaxSteps: " << static_cast<int32_t>(table.size());
    }
    return table.empty() ? 0 : table.back();
}

}  // namespace IOPI
