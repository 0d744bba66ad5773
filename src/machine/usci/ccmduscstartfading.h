#pragma once
// "CCmdUSCStartFading": starts the session's strategy under the fading speed and
// succeeds when the machine has started; "TimeoutMs" 0 fails at once, below 0
// waits without a limit.
#include <cstdint>

#include "usci/cuscstrategywaitcmd.h"

namespace USCI {

class CCmdUSCStartFading : public CUscStrategyWaitCmd {
public:
    static constexpr const char* kClassName = "CCmdUSCStartFading";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void notifyMachineStarted() override;
    void notifyMachineStopped(bool softStop) override;

private:
    void begin(IUpperShaftControl& strategy) override;
};

}  // namespace USCI
