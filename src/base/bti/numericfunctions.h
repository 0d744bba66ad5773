#pragma once
// Floating-point comparison, angles and rounding to a step.
#include <cstdint>

namespace BTI {

// True when |a - b| is strictly below the tolerance.
bool isEqual(float a, float b, float tolerance);
bool isEqual(double a, double b, double tolerance);

// Brings an angle in degrees into [-360, 360].
void normalizeAngle(double& angle);

double getPi();

// Rotates (x, y) by angle degrees about the origin.
void rotatePoint(double& x, double& y, double angle);
// As rotatePoint, each result rounded to the nearest whole number, halves away from zero.
void rotatePointRounded(int32_t& x, int32_t& y, double angle);

// Nearest multiple of step (nearest whole number when step <= 0), halves away from zero.
void roundToStep(double& value, double step);
void roundToStep(float& value, float step);

}  // namespace BTI
