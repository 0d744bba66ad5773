#pragma once
// Moves the stepper "StepperName" by "Steps" (a variable name or a number)
// until an edge ("EndCondition") of the sensor "DigitalInput" and its ramp-down;
// the steps made after the edge (negated) go into "RemainingStepsToSensor".
#include <cstdint>
#include <memory>
#include <string>

#include "cmdi/icmd.h"
#include "iopi/iopcmdsupport.h"

namespace IOPI {

class IDigitalInput;
class IStepper;

class CCmdIOPStepperMoveToSensor : public CMDI::ICmd {
public:
    class CStepperMotionToSensorCB : public TStepperMotionCallback<CCmdIOPStepperMoveToSensor> {
    public:
        CStepperMotionToSensorCB(CCmdIOPStepperMoveToSensor* command, OMThread* thread)
            : TStepperMotionCallback(command, thread, "CStepperMotionToSensorCB") {}
    };

    static constexpr const char* kClassName = "CCmdIOPStepperMoveToSensor";
    static void registerCreator();

    CCmdIOPStepperMoveToSensor();
    ~CCmdIOPStepperMoveToSensor() override;
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void prepare() override;
    void onCancel() override;
    void attachChildren() override;
    void onTimeout() override;

    void onMotionCompleted(CStepperMotionCallback& callback);

private:
    void makeCallback();

    std::string stepperName_;
    std::string steps_;
    std::string endCondition_;
    std::string digitalInput_;
    std::string remainingStepsToSensor_;
    IStepper* stepper_ = nullptr;
    IDigitalInput* sensor_ = nullptr;
    // The stepper calls it before doExecuteMotion returns (the emulated one
    // always does), so it may go with a cancel once that call has returned.
    std::unique_ptr<CStepperMotionToSensorCB> callback_;
};

}  // namespace IOPI
