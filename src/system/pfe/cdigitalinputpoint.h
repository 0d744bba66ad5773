#pragma once
// "DigitalInputPoint": a digital input of the machine; its value is its
// sub-expression "Value", and every change calls the interrupt callback on the
// propagating thread, inside the network lock.
#include <atomic>
#include <memory>

#include "iopi/idigitalinput.h"
#include "pfe/cnumericiopoint.h"
#include "pfe/coutputexpression.h"

namespace PFE {

class CDigitalInputPoint : public COutputExpression, public IOPI::IDigitalInput {
public:
    CDigitalInputPoint();
    const char* getTypeName() const override { return "DigitalInputPoint"; }
    void bindInputs() override;
    void activate() override;
    void onValueChanged(double value) override;

    bool stop() override { return identity_->stop(); }
    bool start() override { return identity_->start(); }
    bool initialize() override { return identity_->initialize(); }
    uint32_t getRangeMax() override { return identity_->getRangeMax(); }
    uint32_t getRangeMin() override { return identity_->getRangeMin(); }
    using COutputExpression::getValue;
    // The cached value, truncated; read without the lock.
    bool getValue(uint32_t& value) override;
    bool setInterruptCB(IOPI::IInterruptCB* callback) override;
    // Under the network lock, so that no call of the callback is under way afterwards.
    bool removeInterruptCB(IOPI::IInterruptCB* callback) override;

    const CNumericIOPoint& getIdentity() const { return *identity_; }

protected:
    void raiseInterrupt();

private:
    std::unique_ptr<CNumericIOPoint> identity_;
    std::atomic<IOPI::IInterruptCB*> callback_{nullptr};
};

}  // namespace PFE
