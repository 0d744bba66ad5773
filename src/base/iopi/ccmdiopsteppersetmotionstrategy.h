#pragma once
// Gives the stepper "StepperName" the strategy "StrategyName" of the strategy
// file "FileName" (read again at each execution).
#include <string>

#include "cmdi/icmd.h"

namespace IOPI {

class IStepper;

class CCmdIOPStepperSetMotionStrategy : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdIOPStepperSetMotionStrategy";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void prepare() override;

private:
    std::string stepperName_;
    std::string fileName_;
    std::string strategyName_;
    IStepper* stepper_ = nullptr;
};

}  // namespace IOPI
