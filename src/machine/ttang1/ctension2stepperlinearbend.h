#pragma once
// Two segments meeting at a turning point, the upper one steeper by a factor,
// fitted to the low and high calibrated step counts. A missing or degenerate
// calibration is reset to the parameters' defaults.
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparsaveparametersettings.h"
#include "ttang1/itension2stepperposition.h"

namespace TTANG1 {

class CTension2StepperLinearBend : public ITension2StepperPosition,
                                   public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender,
                                   public PARI::CMsgPARSaveParameterSettings::CMsgPARSaveParameterSettingsSender {
public:
    static constexpr const char* kClassName = "Tension2StepperLinearBend";
    enum : int32_t { kLowSteps = 427, kHighSteps = 428, kDone = 429 };

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;

    bool update() override;
    bool getDifferenceSteps(double tensionDifference, int32_t& steps) override;
    bool getSteps(double tension, int32_t& steps) override;
    bool getTension(int32_t steps, double& tension) override;

    bool computeSlope();
    void computeLowerIntercept();
    bool computeUpperSegment();
    bool resetCalibration();

private:
    bool computeAll();

    double highSteps_ = 0.0;
    double lowSteps_ = 0.0;
    double tensionHigh_ = 0.0;
    double tensionLow_ = 0.0;
    double upperIntercept_ = 0.0;
    double lowerIntercept_ = 0.0;
    double lowerSlope_ = 0.0;
    double turningSteps_ = 0.0;
    double highFactor_ = 0.0;
    double turningPoint_ = 0.0;
};

}  // namespace TTANG1
