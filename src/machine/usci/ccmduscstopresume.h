#pragma once
// "CCmdUSCStopResume": "SoftStop" below 0 resumes the session's strategy and
// waits for the start; 0 or 1 stops it at the top (1: soft stop) and waits for
// the stop. "TimeoutMs" 0 fails at once, below 0 waits without a limit.
#include <cstdint>

#include "cmdi/icmd.h"
#include "usci/iuppershaftcontrolcb.h"

class OMThread;

namespace USCI {

class CCmdUSCStopResume : public CMDI::ICmd, public IUpperShaftControlCB {
public:
    static constexpr const char* kClassName = "CCmdUSCStopResume";
    static void registerCreator();

    ~CCmdUSCStopResume() override;
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void onTimeout() override;
    void onCancel() override;
    void notifyMachineStarted() override;
    void notifyMachineStopped(bool softStop) override;

private:
    void release();
    void finish(bool successful);

    int32_t softStop_ = 1;
    int32_t timeoutMs_ = 1;
    OMThread* thread_ = nullptr;
};

}  // namespace USCI
