#pragma once
// "Derivation": the movement of a shaft position (in turns, across the wrap)
// since its previous recomputation; it falls back to 0 once "TimeOut" seconds
// of ticks (queued, not synchronous) passed without a change of its input.
#include <cstdint>

#include "pfe/cexpression.h"
#include "pfe/cmsgpfetick.h"

namespace PFE {

class CDerivation : public CExpression, public CMsgPFETick::CMsgPFETickReceiver {
public:
    const char* getTypeName() const override { return "Derivation"; }
    void bindInputs() override;
    double evaluate() override;
    void onMsgPFETick(const CMsgPFETick& message) override;

    // One tick of 10 ms, as a tick message does it.
    void tick();

private:
    bool first_ = true;
    CExpression* input_ = nullptr;
    double lastResult_ = 0;
    double previousInput_ = 0;
    double timeOut_ = 0;
    int32_t tickCount_ = 0;
};

}  // namespace PFE
