#pragma once
// A point of a hoop description in 0.1 mm ("CPoint": "X", "Y").
#include <cstdint>

#include "seri/icomplextype.h"

namespace HGD {

class CPoint : public SERI::IComplexType {
public:
    static constexpr const char* kClassName = "CPoint";

    CPoint() = default;
    CPoint(int16_t x, int16_t y) : x_(x), y_(y) {}
    // Takes X and Y; the id stays 0.
    CPoint(const CPoint& other) : SERI::IComplexType(), x_(other.x_), y_(other.y_) {}
    CPoint& operator=(const CPoint& other) {
        assign(other);
        return *this;
    }

    int16_t getX() const { return x_; }
    int16_t getY() const { return y_; }
    void setX(int16_t x) { x_ = x; }
    void setY(int16_t y) { y_ = y; }
    void assign(const CPoint& other) {
        x_ = other.x_;
        y_ = other.y_;
    }
    int16_t getMin() const { return x_ < y_ ? x_ : y_; }

    bool operator==(const CPoint& other) const { return x_ == other.x_ && y_ == other.y_; }
    bool operator!=(const CPoint& other) const { return !(*this == other); }
    CPoint operator+(const CPoint& other) const;
    CPoint operator-(const CPoint& other) const;
    CPoint operator*(int32_t factor) const;
    CPoint operator/(int16_t divisor) const;

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return objectId_; }
    void setObjectId(uint16_t id) override { objectId_ = id; }

private:
    uint16_t objectId_ = 0;
    int16_t x_ = 0;
    int16_t y_ = 0;
};

}  // namespace HGD
