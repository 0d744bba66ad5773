#pragma once
// An I2C device whose far end is emulator code; the subclass answers the
// transfers.
#include <memory>

#include "iopi/iiicdevice.h"
#include "pfe/cexpression.h"
#include "pfe/ciopoint.h"

namespace PFE {

class CIicDeviceOutputPoint : public IOPI::IIicDevice, public CExpression {
public:
    CIicDeviceOutputPoint();
    ~CIicDeviceOutputPoint() override;

    bool stop() override { return identity_->stop(); }
    bool start() override { return identity_->start(); }
    bool initialize() override { return identity_->initialize(); }
    // "PointId" and "Description"; a subclass binds its inputs after them.
    void bindInputs() override;
    double evaluate() override { return 0.0; }
    void activate() override;

private:
    std::unique_ptr<CIOPoint> identity_;
};

}  // namespace PFE
