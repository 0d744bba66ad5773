#pragma once
// "Rotor": a rotating shaft, its position a fraction of a turn in [0, 1). Each
// tick (synchronous, inside the ticker's send) moves it by Input (turns per
// second) x 0.01; the first tick only arms it. The position is saved on request.
#include "pfe/cexpression.h"
#include "pfe/cmsgpfetick.h"
#include "pfei/cmsgpfesaveitemvalues.h"

namespace PFE {

class CRotor : public CExpression,
               public CMsgPFETick::CMsgPFETickReceiver,
               public PFEI::CMsgPFESaveItemValues::CMsgPFESaveItemValuesReceiver {
public:
    CRotor();
    const char* getTypeName() const override { return "Rotor"; }
    void bindInputs() override;
    double evaluate() override { return position_; }
    void onMsgPFETick(const CMsgPFETick& message) override;
    void onMsgPFESaveItemValues(const PFEI::CMsgPFESaveItemValues& message) override;

    // One tick of 10 ms, as a tick message does it.
    void tick();

private:
    double position_ = 0;
    bool firstTick_ = true;
    CExpression* input_ = nullptr;
};

}  // namespace PFE
