#pragma once
// A source of the network whose value is held, not computed: it starts from
// "InitialValue", then from the saved value, and is saved on request.
#include <atomic>

#include "pfe/cexpression.h"
#include "pfei/cmsgpfesaveitemvalues.h"

namespace PFE {

class CInputExpression : public CExpression, public PFEI::CMsgPFESaveItemValues::CMsgPFESaveItemValuesReceiver {
public:
    bool isSettable() const override { return true; }
    void bindInputs() override;
    double evaluate() override { return held_.load(std::memory_order_acquire); }
    void onMsgPFESaveItemValues(const PFEI::CMsgPFESaveItemValues& message) override;

    double getHeldValue() const { return held_.load(std::memory_order_acquire); }
    // Under the network lock: the held value becomes value and the change is propagated.
    void changeValue(double value);

protected:
    void setHeldValue(double value) { held_.store(value, std::memory_order_release); }

private:
    std::atomic<double> held_{0.0};
};

}  // namespace PFE
