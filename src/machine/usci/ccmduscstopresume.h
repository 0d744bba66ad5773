#pragma once
// "CCmdUSCStopResume": "SoftStop" below 0 resumes the session's strategy and
// waits for the start; 0 or 1 stops it at the top (1: soft stop) and waits for
// the stop. "TimeoutMs" 0 fails at once, below 0 waits without a limit.
#include <cstdint>

#include "usci/cuscstrategywaitcmd.h"

namespace USCI {

class CCmdUSCStopResume : public CUscStrategyWaitCmd {
public:
    static constexpr const char* kClassName = "CCmdUSCStopResume";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void notifyMachineStarted() override;
    void notifyMachineStopped(bool softStop) override;

private:
    void begin(IUpperShaftControl& strategy) override;

    int32_t softStop_ = 1;
};

}  // namespace USCI
