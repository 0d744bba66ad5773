#pragma once
// A point (or a vector) of the pattern model.
namespace USP {

struct CUspPoint {
    CUspPoint() = default;
    CUspPoint(float xValue, float yValue) : x(xValue), y(yValue) {}

    float x = 0.0F;
    float y = 0.0F;
};

}  // namespace USP
