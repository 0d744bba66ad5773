#pragma once
// Moves the stepper "Name" by "QuaterSteps" steps ("Forward" gives the
// direction), stopping early on an edge ("EndCondition") of the sensor
// "DigitalInput"; "MotionMode" is read and has no effect.
#include <cstdint>
#include <string>

#include "iopi/csteppermotioncmd.h"

namespace IOPI {

class IDigitalInput;

class CCmdIOPStepperMove : public CStepperMotionCmd {
public:
    static constexpr const char* kClassName = "CCmdIOPStepperMove";
    static void registerCreator();

    CCmdIOPStepperMove();
    ~CCmdIOPStepperMove() override;
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void prepare() override;
    void onTimeout() override;

    void onMotionCompleted(CStepperMotionCallback& callback) override;

private:
    std::string name_;
    int32_t quaterSteps_ = 0;
    std::string motionMode_;
    bool forward_ = false;
    std::string endCondition_;
    std::string digitalInput_;
    IDigitalInput* sensor_ = nullptr;
};

}  // namespace IOPI
