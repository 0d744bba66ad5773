/*
 * Joins an I2C device to the network, delegating its point identity to a CIOPoint.
 */
#include "pfe/ciicdeviceoutputpoint.h"

namespace PFE {

CIicDeviceOutputPoint::CIicDeviceOutputPoint() : identity_(std::make_unique<CIOPoint>()) {}
CIicDeviceOutputPoint::~CIicDeviceOutputPoint() = default;

void CIicDeviceOutputPoint::bindInputs() { identity_->readAttributes(*this); }

void CIicDeviceOutputPoint::activate() {
    // The cast selects the device interface among the two bases.
    identity_->registerIOPoint(static_cast<IOPI::IIicDevice*>(this));
    CExpression::activate();
}

}  // namespace PFE
