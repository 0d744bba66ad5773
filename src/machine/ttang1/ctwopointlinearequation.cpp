/*
 * Evaluates a line between two points, with attribute names chosen by each derived class so that
 * one implementation serves several kinds of curve. The slope is cached, so afterRead or
 * updateSlope must run after the points change and before evaluate is used.
 */
#include "ttang1/ctwopointlinearequation.h"

#include <cmath>

#include "seri/attributes.h"

namespace TTANG1 {

CTwoPointLinearEquation::CTwoPointLinearEquation()
    : CTwoPointLinearEquation(Names{"XStart", "YStart", "XEnd", "YEnd"}) {}

// Only the name pointers are kept, so the strings must outlive the object; literals do.
CTwoPointLinearEquation::CTwoPointLinearEquation(const Names& names) : names_(names) {}

void CTwoPointLinearEquation::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, names_.xStart, xStart_);
    SERI::addAttribute(context, names_.yStart, yStart_);
    SERI::addAttribute(context, names_.xEnd, xEnd_);
    SERI::addAttribute(context, names_.yEnd, yEnd_);
}

void CTwoPointLinearEquation::set(double xStart, double yStart, double xEnd, double yEnd) {
    xStart_ = xStart;
    yStart_ = yStart;
    xEnd_ = xEnd;
    yEnd_ = yEnd;
    // Virtual, so a derived class also takes over the new points.
    afterRead();
}

void CTwoPointLinearEquation::updateSlope() {
    // With equal x the old slope stays but is never used: evaluate then jumps from the start y to
    // the end y at that x.
    if (xEnd_ - xStart_ != 0.0) slope_ = (yEnd_ - yStart_) / (xEnd_ - xStart_);
}

double CTwoPointLinearEquation::evaluate(double x) const {
    if (x < xStart_) return yStart_;
    if (x < xEnd_) return yStart_ + (x - xStart_) * slope_;
    return yEnd_;
}

CDynamicWorkingPoint::CDynamicWorkingPoint()
    : CTwoPointLinearEquation(Names{"TensionStart", "TensionSpeedFactorStart", "TensionEnd", "TensionSpeedFactorEnd"}) {
}

CDynamicSpeedOffset::CDynamicSpeedOffset()
    : CTwoPointLinearEquation(Names{"SpeedStart", "TensionOffsetStart", "SpeedEnd", "TensionOffsetEnd"}) {}

CDynamicSpeedFactor::CDynamicSpeedFactor()
    : CTwoPointLinearEquation(Names{"SpeedStart", "TensionFactorStart", "SpeedEnd", "TensionFactorEnd"}) {}

void CDynamicSpeedFactor::afterRead() {
    configuredStart_ = yStart_;
    updateSlope();
}

void CDynamicSpeedFactor::setWorkingPointFactor(double factor) {
    // Compared with the last applied factor, so small drifts add up until they count. The negated
    // form also rejects NaN.
    if (!(std::fabs(factor - lastWorkingPoint_) > 0.01)) return;
    lastWorkingPoint_ = factor;
    // Scaled from the configured value, so factors do not pile up: 2 with factor 1.5 gives 3, then
    // with factor 1 gives 2 again.
    yStart_ = factor * configuredStart_;
    updateSlope();
}

CDynamicLMROffset::CDynamicLMROffset()
    : CTwoPointLinearEquation(
          Names{"NeedlePositionLeft", "TensionOffsetLeft", "NeedlePositionRight", "TensionOffsetRight"}) {}

// The order of the positions does not matter, and travel outside the two points adds nothing.
double CDynamicLMROffset::getRangeOffset(double a, double b) const { return std::fabs(evaluate(b) - evaluate(a)); }

}  // namespace TTANG1
