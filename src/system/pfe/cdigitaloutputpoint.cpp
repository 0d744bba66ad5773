/*
 * Lets a machine write drive a network expression as a digital output; the identity object reads
 * the attributes and registers the point. The whole number is passed on, not reduced to 0 or 1.
 */
#include "pfe/cdigitaloutputpoint.h"

namespace PFE {

CDigitalOutputPoint::CDigitalOutputPoint() : identity_(std::make_unique<CNumericIOPoint>()) {}

void CDigitalOutputPoint::bindInputs() {
    identity_->readAttributes(*this);
    CInputExpression::bindInputs();
}

void CDigitalOutputPoint::activate() {
    identity_->registerIOPoint(static_cast<IOPI::IDigitalOutput*>(this));
    CExpression::activate();
}

bool CDigitalOutputPoint::setValue(uint32_t value) {
    changeValue(static_cast<double>(value));
    return true;
}

}  // namespace PFE
