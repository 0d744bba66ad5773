#pragma once
// Moves the stepper "StepperName" by "Steps" within "MaxTimeUs" (each a
// variable name or a number) with its ramp strategy.
#include <cstdint>
#include <memory>
#include <string>

#include "cmdi/icmd.h"
#include "iopi/iopcmdsupport.h"

namespace IOPI {

class IStepper;

class CCmdIOPStepperExecuteMotion : public CMDI::ICmd {
public:
    class CStepperMotionCB : public TStepperMotionCallback<CCmdIOPStepperExecuteMotion> {
    public:
        CStepperMotionCB(CCmdIOPStepperExecuteMotion* command, OMThread* thread)
            : TStepperMotionCallback(command, thread, "CStepperMotionCB") {}
    };

    static constexpr const char* kClassName = "CCmdIOPStepperExecuteMotion";
    static void registerCreator();

    CCmdIOPStepperExecuteMotion();
    ~CCmdIOPStepperExecuteMotion() override;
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
    std::string maxTimeUs_;
    IStepper* stepper_ = nullptr;
    // The stepper calls it before doExecuteMotion returns (the emulated one
    // always does), so it may go with a cancel once that call has returned.
    std::unique_ptr<CStepperMotionCB> callback_;
};

}  // namespace IOPI
