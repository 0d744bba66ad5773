/*
 * Lets a machine write drive a network expression: the identity object handles attributes and
 * registration, and setValue hands the number to changeValue.
 */
#include "pfe/canalogoutputpoint.h"

namespace PFE {

CAnalogOutputPoint::CAnalogOutputPoint() : identity_(std::make_unique<CNumericIOPoint>()) {}

void CAnalogOutputPoint::bindInputs() {
    identity_->readAttributes(*this);
    CInputExpression::bindInputs();
}

void CAnalogOutputPoint::activate() {
    identity_->registerIOPoint(static_cast<IOPI::IAnalogOutput*>(this));
    CExpression::activate();
}

bool CAnalogOutputPoint::setValue(uint32_t value) {
    // A double holds each uint32_t exactly, so nothing is rounded.
    changeValue(static_cast<double>(value));
    return true;
}

}  // namespace PFE
