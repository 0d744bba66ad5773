#pragma once
// Moves the stepper "StepperName" by "Steps" (a variable name or a number)
// until an edge ("EndCondition") of the sensor "DigitalInput" and its ramp-down;
// the steps made after the edge (negated) go into "RemainingStepsToSensor".
#include <cstdint>
#include <string>

#include "iopi/csteppermotioncmd.h"

namespace IOPI {

class IDigitalInput;

class CCmdIOPStepperMoveToSensor : public CStepperMotionCmd {
public:
    static constexpr const char* kClassName = "CCmdIOPStepperMoveToSensor";
    static void registerCreator();

    CCmdIOPStepperMoveToSensor();
    ~CCmdIOPStepperMoveToSensor() override;
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void prepare() override;
    void onTimeout() override;

    void onMotionCompleted(CStepperMotionCallback& callback) override;

private:
    std::string stepperName_;
    std::string steps_;
    std::string endCondition_;
    std::string digitalInput_;
    std::string remainingStepsToSensor_;
    IDigitalInput* sensor_ = nullptr;
};

}  // namespace IOPI
