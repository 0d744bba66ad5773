#include "hgd/cpoint.h"

#include "seri/attributes.h"

namespace HGD {

CPoint CPoint::operator+(const CPoint& other) const {
    return CPoint(static_cast<int16_t>(x_ + other.x_), static_cast<int16_t>(y_ + other.y_));
}

CPoint CPoint::operator-(const CPoint& other) const {
    return CPoint(static_cast<int16_t>(x_ - other.x_), static_cast<int16_t>(y_ - other.y_));
}

CPoint CPoint::operator*(int32_t factor) const {
    return CPoint(static_cast<int16_t>(x_ * factor), static_cast<int16_t>(y_ * factor));
}

CPoint CPoint::operator/(int16_t divisor) const {
    return CPoint(static_cast<int16_t>(x_ / divisor), static_cast<int16_t>(y_ / divisor));
}

void CPoint::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "X", x_);
    SERI::addAttribute(context, "Y", y_);
}

}  // namespace HGD
