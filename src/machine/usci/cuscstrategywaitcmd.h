#pragma once
// The base of the commands that start something on the session's strategy and
// wait for its callback: "TimeoutMs" 0 fails at once, below 0 waits without a
// limit. The command is the strategy's callback until it ends or is cancelled.
#include <cstdint>

#include "cmdi/icmd.h"
#include "usci/iuppershaftcontrolcb.h"

class OMThread;

namespace USCI {

class IUpperShaftControl;

class CUscStrategyWaitCmd : public CMDI::ICmd, public IUpperShaftControlCB {
public:
    ~CUscStrategyWaitCmd() override;
    // Fails without a strategy of the session; otherwise begins and waits.
    void execute() override;
    void onTimeout() override;
    void onCancel() override;

protected:
    // Sets the command as the callback it waits on and starts the strategy.
    virtual void begin(IUpperShaftControl& strategy) = 0;
    // Ends the command, which is no longer a callback of the strategy.
    void finish(bool successful);

    int32_t timeoutMs_ = 1;

private:
    void release();

    OMThread* thread_ = nullptr;
};

}  // namespace USCI
