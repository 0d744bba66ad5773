#pragma once
// Two straight segments meeting at a break point, through three calibrated
// step counts; one curve with the service step offsets and one without them
// (the factory curve).
#include "ttang1/itension2stepperposition.h"

namespace TTANG1 {

class CTension2Stepper3Point : public ITension2StepperPosition {
public:
    static constexpr const char* kClassName = "Tension2Stepper3Point";
    enum : int32_t {
        kLowSteps = 427,
        kHighSteps = 428,
        kHighestSteps = 631,
        kLowOffset = 630,
        kHighOffset = 629,
        kHighestOffset = 632
    };

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;

    bool update() override;
    bool getDifferenceSteps(double tensionDifference, int32_t& steps) override;
    bool getSteps(double tension, int32_t& steps) override;
    bool getFactorySteps(double tension, int32_t& steps) override;
    bool getTension(int32_t steps, double& tension) override;

    static double lineSlope(double x1, double y1, double x2, double y2) { return (y2 - y1) / (x2 - x1); }
    static double lineIntercept(double x1, double y1, double x2, double y2) {
        return y1 - x1 * lineSlope(x1, y1, x2, y2);
    }
    static double interceptAt(double x, double y, double slope) { return y - slope * x; }

private:
    struct Curve {
        double upperIntercept = 0.0;
        double lowerIntercept = 0.0;
        double upperSlope = 0.0;
        double lowerSlope = 0.0;
    };
    // low, high, highest: the step counts of the three points; hhSet: the
    // highest count without offset is not 0.
    void fit(Curve& curve, double low, double high, double highest, bool hhSet) const;
    double at(const Curve& curve, double tension) const;

    double breakPoint_ = 0.0;
    double tensionHigh_ = 0.0;
    double tensionHighest_ = 0.0;
    double tensionLow_ = 0.0;
    Curve offset_;
    Curve factory_;
    double highFactor_ = 0.0;
};

}  // namespace TTANG1
