#pragma once
// "AnalogOutputPoint": an output of the machine. A write sets the value and
// propagates it through the network under its lock, on the writer's thread;
// the value starts from "InitialValue", then from the saved value.
#include <memory>

#include "iopi/ianalogoutput.h"
#include "pfe/cinputexpression.h"
#include "pfe/cnumericiopoint.h"

namespace PFE {

class CAnalogOutputPoint : public IOPI::IAnalogOutput, public CInputExpression {
public:
    CAnalogOutputPoint();
    const char* getTypeName() const override { return "AnalogOutputPoint"; }
    void bindInputs() override;
    void activate() override;

    bool stop() override { return identity_->stop(); }
    bool start() override { return identity_->start(); }
    bool initialize() override { return identity_->initialize(); }
    uint32_t getRangeMax() override { return identity_->getRangeMax(); }
    uint32_t getRangeMin() override { return identity_->getRangeMin(); }
    // No range check.
    bool setValue(uint32_t value) override;

private:
    std::unique_ptr<CNumericIOPoint> identity_;
};

}  // namespace PFE
