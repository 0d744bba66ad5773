#pragma once
// An axis-parallel rectangle of the pattern model; y grows upwards, so top is
// the larger y. Normalising keeps left <= right and bottom <= top; the
// setters store their value as it is.
#include "usp/cusppoint.h"

namespace USP {

class CUspRect {
public:
    CUspRect() = default;
    CUspRect(const CUspPoint& p1, const CUspPoint& p2);
    CUspRect(float left, float bottom, float right, float top);
    CUspRect(const CUspRect& other);
    CUspRect& operator=(const CUspRect& other);

    void normalize();
    void clear() { *this = CUspRect(); }
    float getTop() const { return top_; }
    float getLeft() const { return left_; }
    float getRight() const { return right_; }
    float getBottom() const { return bottom_; }
    void setTop(float value) { top_ = value; }
    void setLeft(float value) { left_ = value; }
    void setRight(float value) { right_ = value; }
    void setBottom(float value) { bottom_ = value; }
    float getWidth() const { return right_ - left_; }
    float getHeight() const { return top_ - bottom_; }
    CUspPoint getBottomLeft() const { return {left_, bottom_}; }
    CUspPoint getTopRight() const { return {right_, top_}; }
    CUspPoint getCenter() const { return {(left_ + right_) / 2.0F, (bottom_ + top_) / 2.0F}; }
    // The border belongs to the rectangle.
    bool contains(const CUspPoint& point) const;
    // Grows around a sequence of points; restart collapses onto the point.
    void include(const CUspPoint& point, bool restart);
    void include(const CUspRect& other);
    void inflate(double dx, double dy);
    void inflate(double dl, double db, double dr, double dt);
    CUspRect& operator+=(const CUspPoint& vector);
    CUspRect& operator-=(const CUspPoint& vector);
    CUspRect operator+(const CUspPoint& vector);
    CUspRect operator-(const CUspPoint& vector);
    CUspRect& operator|=(const CUspRect& other);
    CUspRect operator|(const CUspRect& other);

private:
    float top_ = 0.0F;
    float left_ = 0.0F;
    float right_ = 0.0F;
    float bottom_ = 0.0F;
};

}  // namespace USP
