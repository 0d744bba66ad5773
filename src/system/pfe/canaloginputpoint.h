#pragma once
// "AnalogInputPoint": an analog input of the machine; its value is its
// sub-expression "Value".
#include <memory>

#include "iopi/ianaloginput.h"
#include "pfe/cnumericiopoint.h"
#include "pfe/coutputexpression.h"

namespace PFE {

class CAnalogInputPoint : public COutputExpression, public IOPI::IAnalogInput {
public:
    CAnalogInputPoint();
    const char* getTypeName() const override { return "AnalogInputPoint"; }
    void bindInputs() override;
    void activate() override;

    bool stop() override { return identity_->stop(); }
    bool start() override { return identity_->start(); }
    bool initialize() override { return identity_->initialize(); }
    uint32_t getRangeMax() override { return identity_->getRangeMax(); }
    uint32_t getRangeMin() override { return identity_->getRangeMin(); }
    using COutputExpression::getValue;
    // The cached value, truncated; the option is ignored.
    bool getValue(uint32_t& value, int32_t option) override;

private:
    std::unique_ptr<CNumericIOPoint> identity_;
};

}  // namespace PFE
