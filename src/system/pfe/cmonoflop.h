#pragma once
// "Monoflop": a retriggerable monostable with the inverted trigger "InputNotA",
// the trigger "InputB" and the inverted reset "InputNotReset"; a pulse lasts
// until an evaluation finds more than "Time" seconds passed. It updates itself
// on every tick (synchronous, inside the ticker's send).
#include <cstdint>

#include "pfe/cexpression.h"
#include "pfe/cmsgpfetick.h"

namespace PFE {

class CMonoflop : public CExpression, public CMsgPFETick::CMsgPFETickReceiver {
public:
    // Microseconds of a monotonic clock.
    using TimeSource = int64_t (*)();

    CMonoflop();
    const char* getTypeName() const override { return "Monoflop"; }
    void bindInputs() override;
    double evaluate() override;
    void onMsgPFETick(const CMsgPFETick&) override { update(); }

    // The clock of every monoflop: the operating-system service's time stamp
    // unless another is set (tests count ticks); null sets the default again.
    static void setTimeSource(TimeSource source);

private:
    static int64_t now();

    bool running_ = false;
    int64_t startTime_ = 0;
    CExpression* b_ = nullptr;
    CExpression* notA_ = nullptr;
    CExpression* notReset_ = nullptr;
    double previousB_ = 0;
    double previousNotA_ = 0;
    double previousNotReset_ = 0;
    uint32_t pulseTime_ = 0;
};

}  // namespace PFE
