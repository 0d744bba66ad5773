#pragma once
// "CCmdUSCStartFading": starts the session's strategy under the fading speed and
// succeeds when the machine has started; "TimeoutMs" 0 fails at once, below 0
// waits without a limit.
#include <cstdint>

#include "cmdi/icmd.h"
#include "usci/iuppershaftcontrolcb.h"

class OMThread;

namespace USCI {

class CCmdUSCStartFading : public CMDI::ICmd, public IUpperShaftControlCB {
public:
    static constexpr const char* kClassName = "CCmdUSCStartFading";
    static void registerCreator();

    ~CCmdUSCStartFading() override;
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

    int32_t timeoutMs_ = 1;
    OMThread* thread_ = nullptr;
};

}  // namespace USCI
