#pragma once
// One straight line from a tension range onto a step range, shifted by the
// step adjustment TQX_THREAD_TENSION_ADJUSTMENT; without a published
// adjustment every conversion fails.
#include "ttang1/itension2stepperposition.h"

namespace TTANG1 {

class CTension2StepperOM : public ITension2StepperPosition {
public:
    static constexpr const char* kClassName = "Tension2StepperOM";
    static constexpr int32_t kAdjustment = 257;

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;

    bool update() override { return true; }
    bool getDifferenceSteps(double tensionDifference, int32_t& steps) override;
    bool getSteps(double tension, int32_t& steps) override;
    bool getTension(int32_t steps, double& tension) override;

private:
    int32_t lineSteps(double tension) const;

    int32_t stepMax_ = 0;
    int32_t stepMin_ = 0;
    double tensionMax_ = 0.0;
    double tensionMin_ = 0.0;
};

}  // namespace TTANG1
