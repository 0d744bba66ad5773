/*
 * Converts between thread tension and stepper steps with two straight lines that meet at a break
 * point. update() fits one pair of lines to the factory steps and one to the steps with user
 * offsets, and has to succeed before conversions mean anything.
 */
#include "ttang1/ctension2stepper3point.h"

#include <algorithm>
#include <cmath>

#include "seri/attributes.h"
#include "ttang1/parametervalues.h"

namespace TTANG1 {

void CTension2Stepper3Point::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "CalibrationTensionLow", tensionLow_);
    SERI::addAttribute(context, "CalibrationTensionHigh", tensionHigh_);
    SERI::addAttribute(context, "CalibrationTensionHighest", tensionHighest_);
    SERI::addAttribute(context, "CalibrationBreakPoint", breakPoint_);
    SERI::addAttribute(context, "TensionHighFactorObsolete", highFactor_);
}

void CTension2Stepper3Point::fit(Curve& c, double low, double high, double highest, bool hhSet) const {
    const double tl = tensionLow_, th = tensionHigh_, thh = tensionHighest_, tb = breakPoint_;
    // The calibrated low and high points share one side of the break only if the break is not
    // below high. Otherwise high and highest define the upper line and the lower one is joined to
    // it.
    if (tb >= th) {
        c.lowerSlope = lineSlope(tl, low, th, high);
        c.lowerIntercept = lineIntercept(tl, low, th, high);
        const double s = c.lowerSlope * tb + c.lowerIntercept;
        // Without a highest value the slope is scaled instead: 2 with a factor of 1.5 gives 3. The
        // intercept then makes both lines meet at the break.
        c.upperSlope = hhSet ? lineSlope(tb, s, thh, highest) : c.lowerSlope * highFactor_;
        c.upperIntercept = interceptAt(tb, s, c.upperSlope);
    } else {
        c.upperSlope = lineSlope(th, high, thh, highest);
        c.upperIntercept = lineIntercept(th, high, thh, highest);
        const double s = c.upperSlope * tb + c.upperIntercept;
        c.lowerSlope = hhSet ? lineSlope(tl, low, tb, s) : c.upperSlope / highFactor_;
        c.lowerIntercept = interceptAt(tb, s, c.lowerSlope);
    }
}

bool CTension2Stepper3Point::update() {
    const std::optional<int32_t> l = publishedLong(kLowSteps), h = publishedLong(kHighSteps),
                                 hh = publishedLong(kHighestSteps), ol = publishedLong(kLowOffset),
                                 oh = publishedLong(kHighOffset), ohh = publishedLong(kHighestOffset);
    // All six values must be published; until then both curves stay as they were.
    if (!l || !h || !hh || !ol || !oh || !ohh) return false;
    fit(factory_, *l, *h, *hh, *hh != 0);
    // Whether highest is set depends on its factory steps alone, so an offset of 20 on 0 still
    // counts as unset.
    fit(offset_, *l + *ol, *h + *oh, *hh + *ohh, *hh != 0);
    return true;
}

double CTension2Stepper3Point::at(const Curve& c, double x) const {
    return x <= breakPoint_ ? c.lowerSlope * x + c.lowerIntercept : c.upperSlope * x + c.upperIntercept;
}

bool CTension2Stepper3Point::getSteps(double tension, int32_t& steps) {
    if (!std::isfinite(tension)) return false;
    steps = round(at(offset_, tension));
    return true;
}

bool CTension2Stepper3Point::getFactorySteps(double tension, int32_t& steps) {
    if (!std::isfinite(tension)) return false;
    steps = round(at(factory_, tension));
    return true;
}

// A difference rounds half away from zero, so a lowering offset moves as many steps as the same
// raising one (rounding up from half would drop a step from every negative difference).
bool CTension2Stepper3Point::getDifferenceSteps(double tensionDifference, int32_t& steps) {
    if (!std::isfinite(tensionDifference)) return false;
    // A difference needs only a slope, since intercepts cancel out; the upper one is used
    // throughout.
    const double raw = offset_.upperSlope * tensionDifference;
    steps = raw < 0.0 ? -round(-raw) : round(raw);
    return true;
}

bool CTension2Stepper3Point::getTension(int32_t steps, double& tension) {
    const double s = steps;
    const double tu =
        std::fabs(offset_.upperSlope) >= 1e-13 ? (s - offset_.upperIntercept) / offset_.upperSlope : tensionHigh_;
    const double tl =
        std::fabs(offset_.lowerSlope) >= 1e-13 ? (s - offset_.lowerIntercept) / offset_.lowerSlope : tensionLow_;
    // For a steeper upper line the smaller result lies on the valid side. With slopes 2 and 3
    // meeting at tension 200 and 400 steps, 460 steps give 230 and 220, so 220 is returned.
    tension = std::min(tu, tl);
    return true;
}

}  // namespace TTANG1
