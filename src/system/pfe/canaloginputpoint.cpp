/*
 * Presents a network expression as an analog input: the identity object reads the point's
 * attributes and registers this object, while reads take the expression's last value without
 * triggering an evaluation here.
 */
#include "pfe/canaloginputpoint.h"

namespace PFE {

CAnalogInputPoint::CAnalogInputPoint() : identity_(std::make_unique<CNumericIOPoint>()) {}

void CAnalogInputPoint::bindInputs() {
    identity_->readAttributes(*this);
    COutputExpression::bindInputs();
}

void CAnalogInputPoint::activate() {
    identity_->registerIOPoint(static_cast<IOPI::IAnalogInput*>(this));
    CExpression::activate();
}

bool CAnalogInputPoint::getValue(uint32_t& value, int32_t) {
    value = CIOPoint::toUnsigned(getLastValue());
    return true;
}

}  // namespace PFE
