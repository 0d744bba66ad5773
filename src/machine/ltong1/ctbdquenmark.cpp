/*
 * Turns the length of each stitch with increments into an allowance of empty stitches, counts that
 * down, and reports a run-out once it is used up.
 */
#include "ltong1/ctbdquenmark.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "ltong1/ltong1trace.h"
#include "seri/attributes.h"

namespace LTONG1 {

namespace {

// Truncated toward zero; beyond the 32-bit range (a configuration far outside
// any stitch) it saturates instead of overflowing.
int32_t truncateToInt(double value) {
    // The cast at the end is undefined for NaN and for values outside the range, so these cases
    // are answered first.
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

}  // namespace

void CTBDQuenmark::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Factor", factor_);
    SERI::addAttribute(context, "Exponent", exponent_);
}

// count_ is kept, so a reset drops the gathered movement but not the remaining allowance.
void CTBDQuenmark::reset() {
    accumulatedX_ = 0.0f;
    accumulatedY_ = 0.0f;
    accumulatedIncrements_ = 0;
}

bool CTBDQuenmark::detect(int32_t increments, float xMm, float yMm, bool declutched, bool ignoring) {
    accumulatedX_ += xMm;
    accumulatedY_ += yMm;
    accumulatedIncrements_ += increments;
    // Movement and increments stay accumulated and are judged together with the next clutched
    // stitch.
    if (declutched) return false;
    bool answer = false;
    if (accumulatedIncrements_ < 1) {
        if (count_ != 0) {
            --count_;
        } else {
            answer = true;
        }
    } else {
        const double length = std::sqrt(static_cast<double>(accumulatedX_) * accumulatedX_ +
                                        static_cast<double>(accumulatedY_) * accumulatedY_);
        // Factor 0.5, exponent 1 and length 8 give 4: four empty stitches count down to 0 and the
        // fifth answers true, as does each further one until increments return.
        count_ = truncateToInt(static_cast<double>(factor_) * std::pow(length, static_cast<double>(exponent_)));
    }
    auto writer = trace.writer(TCSI::TL_INFO, TCSI::TC_PROCESSING);
    if (BTI::ITypedWriter* w = writer.get()) {
        *w << "TBDQuenmark -> Inc: " << accumulatedIncrements_ << ", Cnt: " << count_ << ", Ignore: " << ignoring
           << ", return: " << answer;
    }
    reset();
    return answer;
}

}  // namespace LTONG1
