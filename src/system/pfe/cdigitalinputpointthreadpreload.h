#pragma once
// "DigitalInputPointThreadPreload": a digital input that latches every level
// and edge the network evaluated since the last read: bit 0 the current level,
// 0x02 high seen, 0x04 low seen, 0x08 rising edge, 0x10 falling edge.
#include <atomic>
#include <cstdint>
#include <memory>

#include "iopi/idigitalinput.h"
#include "pfe/cnumericiopoint.h"
#include "pfe/coutputexpression.h"

namespace PFE {

class CDigitalInputPointThreadPreload : public COutputExpression, public IOPI::IDigitalInput {
public:
    CDigitalInputPointThreadPreload();
    const char* getTypeName() const override { return "DigitalInputPointThreadPreload"; }
    void bindInputs() override;
    void activate() override;
    double evaluate() override;
    void onValueChanged(double value) override;

    bool stop() override { return identity_->stop(); }
    bool start() override { return identity_->start(); }
    bool initialize() override { return identity_->initialize(); }
    uint32_t getRangeMax() override { return identity_->getRangeMax(); }
    uint32_t getRangeMin() override { return identity_->getRangeMin(); }
    using COutputExpression::getValue;
    // The level bit and the latch; the latch starts again from the current level.
    bool getValue(uint32_t& value) override;
    bool setInterruptCB(IOPI::IInterruptCB* callback) override;
    bool removeInterruptCB(IOPI::IInterruptCB* callback) override;

private:
    std::unique_ptr<CNumericIOPoint> identity_;
    std::atomic<IOPI::IInterruptCB*> callback_{nullptr};
    std::atomic<uint32_t> latch_{0};
};

}  // namespace PFE
