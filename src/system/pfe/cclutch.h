#pragma once
// "Clutch": a shaft that follows the movement of "InputValue" while
// "InputDeclutch" is 0, kept within ["MinValue", "MaxValue"] when they differ,
// wrapped into [0, 1). Its position is saved on request.
#include "pfe/cexpression.h"
#include "pfei/cmsgpfesaveitemvalues.h"

namespace PFE {

class CClutch : public CExpression, public PFEI::CMsgPFESaveItemValues::CMsgPFESaveItemValuesReceiver {
public:
    const char* getTypeName() const override { return "Clutch"; }
    void bindInputs() override;
    double evaluate() override;
    void onMsgPFESaveItemValues(const PFEI::CMsgPFESaveItemValues& message) override;

private:
    double previousInput_ = 0;
    double position_ = 0;
    bool first_ = true;
    double initialValue_ = 1.0;
    CExpression* declutch_ = nullptr;
    CExpression* value_ = nullptr;
    double upperLimit_ = 0;
    double lowerLimit_ = 0;
};

}  // namespace PFE
