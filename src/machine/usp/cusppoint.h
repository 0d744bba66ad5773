#pragma once
// A point (or a vector) of the pattern model.
#include <cmath>

namespace USP {

struct CUspPoint {
    CUspPoint() = default;
    CUspPoint(float xValue, float yValue) : x(xValue), y(yValue) {}

    CUspPoint operator+(const CUspPoint& other) const { return {x + other.x, y + other.y}; }
    CUspPoint operator-(const CUspPoint& other) const { return {x - other.x, y - other.y}; }
    CUspPoint& operator+=(const CUspPoint& other) {
        x += other.x;
        y += other.y;
        return *this;
    }
    CUspPoint& operator-=(const CUspPoint& other) {
        x -= other.x;
        y -= other.y;
        return *this;
    }
    // Equal within 0.00001 in both coordinates.
    bool operator==(const CUspPoint& other) const {
        return std::fabs(x - other.x) < 0.00001F && std::fabs(y - other.y) < 0.00001F;
    }

    float x = 0.0F;
    float y = 0.0F;
};

}  // namespace USP
