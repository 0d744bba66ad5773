/*
 * Provides tolerance comparison, angle handling and rounding on plain numbers. Rounding adds half
 * a unit away from zero and then truncates through truncToInt32, so its 32-bit limits apply to the
 * step functions as well. The rotation functions take degrees and change their arguments in place.
 */
#include "bti/numericfunctions.h"

#include <cmath>
#include <cstdint>

namespace BTI {

namespace {
const double kPi = 2.0 * std::asin(1.0);

// Truncation toward zero to 32 bits, saturating outside the range.
int32_t truncToInt32(double value) {
    // NaN is the one value unequal to itself. It and out-of-range values are caught first because
    // casting them to int32_t is undefined.
    if (!(value == value)) return 0;
    if (value >= 2147483647.0) return INT32_MAX;
    if (value <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(value);
}

int32_t roundHalfAway(double value) { return truncToInt32(value > 0.0 ? value + 0.5 : value - 0.5); }
}  // namespace

bool isEqual(float a, float b, float tolerance) { return std::fabs(a - b) < tolerance; }

bool isEqual(double a, double b, double tolerance) { return std::fabs(a - b) < tolerance; }

void normalizeAngle(double& angle) {
    if (angle < 0.0) {
        while (angle < -360.0) angle += 360.0;
    } else {
        while (angle > 360.0) angle -= 360.0;
    }
}

double getPi() { return kPi; }

void rotatePoint(double& x, double& y, double angle) {
    const double r = kPi * (2.0 * angle) / 360.0;
    const double c = std::cos(r);
    const double s = std::sin(r);
    // Both results are computed before either is stored, since ny still needs the old x.
    const double nx = x * c - y * s;
    const double ny = x * s + y * c;
    x = nx;
    y = ny;
}

void rotatePointRounded(int32_t& x, int32_t& y, double angle) {
    double dx = x;
    double dy = y;
    rotatePoint(dx, dy, angle);
    x = roundHalfAway(dx);
    y = roundHalfAway(dy);
}

void roundToStep(double& value, double step) {
    if (step > 0.0) {
        const double shifted = value >= 0.0 ? value + step / 2.0 : value - step / 2.0;
        // The count of steps is what gets truncated and saturated, not the value. With step 5, 7.4
        // gives 9.9 / 5 = 1.98, so 1 step and 5; -7.5 gives -2 steps and -10.
        value = truncToInt32(shifted / step) * step;
    } else {
        value = roundHalfAway(value);
    }
}

void roundToStep(float& value, float step) {
    if (step > 0.0f) {
        const float shifted = value >= 0.0f ? value + step / 2.0f : value - step / 2.0f;
        value = static_cast<float>(truncToInt32(shifted / step)) * step;
    } else {
        value = static_cast<float>(truncToInt32(value >= 0.0f ? value + 0.5f : value - 0.5f));
    }
}

}  // namespace BTI
