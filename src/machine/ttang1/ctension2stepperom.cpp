/*
 * Maps tension linearly onto steps and back, with both sides limited to their configured ranges.
 * The line itself knows nothing of the published adjustment: getSteps adds it after the line, and
 * getTension takes it off before inverting. It is read anew on each call, so a change takes effect
 * with the next conversion.
 */
#include "ttang1/ctension2stepperom.h"

#include <algorithm>
#include <cmath>

#include "seri/attributes.h"
#include "ttang1/parametervalues.h"

namespace TTANG1 {

void CTension2StepperOM::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "TensionMin", tensionMin_);
    SERI::addAttribute(context, "TensionMax", tensionMax_);
    SERI::addAttribute(context, "StepMin", stepMin_);
    SERI::addAttribute(context, "StepMax", stepMax_);
}

int32_t CTension2StepperOM::lineSteps(double tension) const {
    double t = std::min(tension / 10.0, tensionMax_);
    t = std::max(t, tensionMin_);
    const double span = tensionMax_ - tensionMin_;
    // Equal tension ends: every tension lies at the lower step end.
    const double raw = span == 0.0 ? 0.0 : static_cast<double>(stepMax_ - stepMin_) * t / span;
    // With tensions 0 to 50 and steps 0 to 1000, a tension of 250 becomes 25 and lands on step
    // 500.
    int32_t steps = round(raw) + stepMin_;
    steps = std::min(steps, stepMax_);
    return std::max(steps, stepMin_);
}

// A difference keeps its sign: it is limited to the span of the tension range,
// not into the range itself (which would drop every lowering offset).
bool CTension2StepperOM::getDifferenceSteps(double tensionDifference, int32_t& steps) {
    // The adjustment must be published, but its value is not used: a constant shift cancels out in
    // a difference.
    if (!publishedLong(kAdjustment) || !std::isfinite(tensionDifference)) return false;
    const double span = tensionMax_ - tensionMin_;
    if (span == 0.0) {
        steps = 0;
        return true;
    }
    // std::clamp needs its lower bound first, hence the absolute span. On the same ranges, -100
    // becomes -10 and yields -200 steps.
    const double t = std::clamp(tensionDifference / 10.0, -std::fabs(span), std::fabs(span));
    steps = static_cast<int32_t>(std::lround(static_cast<double>(stepMax_ - stepMin_) * t / span));
    return true;
}

bool CTension2StepperOM::getSteps(double tension, int32_t& steps) {
    const std::optional<int32_t> adjustment = publishedLong(kAdjustment);
    if (!adjustment || !std::isfinite(tension)) return false;
    // Added after the limits, so the result may lie outside stepMin_ to stepMax_.
    steps = lineSteps(tension) + *adjustment;
    return true;
}

bool CTension2StepperOM::getTension(int32_t steps, double& tension) {
    const std::optional<int32_t> adjustment = publishedLong(kAdjustment);
    // Equal step ends cannot be inverted; the division below would be by zero.
    if (!adjustment || stepMax_ == stepMin_) return false;
    int32_t s = std::min(steps - *adjustment, stepMax_);
    s = std::max(s, stepMin_);
    double t =
        static_cast<double>(s - stepMin_) * (tensionMax_ - tensionMin_) / static_cast<double>(stepMax_ - stepMin_);
    t = std::min(t, tensionMax_);
    tension = std::max(t, tensionMin_);
    return true;
}

}  // namespace TTANG1
