#pragma once
// Moves the stepper "StepperName" by "Steps" within "MaxTimeUs" (each a
// variable name or a number) with its ramp strategy.
#include <cstdint>
#include <string>

#include "iopi/csteppermotioncmd.h"

namespace IOPI {

class CCmdIOPStepperExecuteMotion : public CStepperMotionCmd {
public:
    static constexpr const char* kClassName = "CCmdIOPStepperExecuteMotion";
    static void registerCreator();

    CCmdIOPStepperExecuteMotion();
    ~CCmdIOPStepperExecuteMotion() override;
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void prepare() override;
    void onTimeout() override;

    void onMotionCompleted(CStepperMotionCallback& callback) override;

private:
    std::string stepperName_;
    std::string steps_;
    std::string maxTimeUs_;
};

}  // namespace IOPI
