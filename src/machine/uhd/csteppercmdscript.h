#pragma once
// A script run in place of a motion (by the script executor). A newer script
// command of the same name, trigger and executor is dropped into it.
#include <cstdint>
#include <string>

#include "uhd/isteppercmd.h"

namespace UHD {

class CStepperCmdScript : public IStepperCmd {
public:
    CStepperCmdScript(IStepperCmdTrigger* trigger, IStepperCmdExecutor* executor, std::string scriptName,
                      const int32_t& position);

    bool absorb(IStepperCmd* newer) override;
    int32_t getTargetPosition() override { return position_; }
    int32_t calculateMotionTimeUs() override { return 0; }
    int32_t getStepsToGo() override { return 0; }
    IOPI::CStepperRampStrategyPtr getRampStrategy() override { return {}; }
    const std::string& getScriptName() const { return scriptName_; }

private:
    std::string scriptName_;
    const int32_t& position_;
};

}  // namespace UHD
