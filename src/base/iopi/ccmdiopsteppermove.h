#pragma once
// Moves the stepper "Name" by "QuaterSteps" steps ("Forward" gives the
// direction), stopping early on an edge ("EndCondition") of the sensor
// "DigitalInput"; "MotionMode" is read and has no effect.
#include <cstdint>
#include <memory>
#include <string>

#include "cmdi/icmd.h"
#include "iopi/iopcmdsupport.h"

namespace IOPI {

class IDigitalInput;
class IStepper;

class CCmdIOPStepperMove : public CMDI::ICmd {
public:
    class CStepperMove : public TStepperMotionCallback<CCmdIOPStepperMove> {
    public:
        CStepperMove(CCmdIOPStepperMove* command, OMThread* thread)
            : TStepperMotionCallback(command, thread, "CStepperMove") {}
    };

    static constexpr const char* kClassName = "CCmdIOPStepperMove";
    static void registerCreator();

    CCmdIOPStepperMove();
    ~CCmdIOPStepperMove() override;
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

    std::string name_;
    int32_t quaterSteps_ = 0;
    std::string motionMode_;
    bool forward_ = false;
    std::string endCondition_;
    std::string digitalInput_;
    IStepper* stepper_ = nullptr;
    IDigitalInput* sensor_ = nullptr;
    // The stepper calls it before doExecuteMotion returns (the emulated one
    // always does), so it may go with a cancel once that call has returned.
    std::unique_ptr<CStepperMove> callback_;
};

}  // namespace IOPI
