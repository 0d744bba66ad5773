#pragma once
// Runs the script of a script command in place of a motion: the script is
// loaded at preparation into an executer on the preparing thread and run at
// execution; its end reports the command executed or failed.
#include "cmdi/ccmdexecuter.h"
#include "uhd/isteppercmdexecutor.h"

namespace UHD {

class CStepperCmdExecutorScript : public IStepperCmdExecutor, public CMDI::CCmdExecuter::ICmdExecuterCB {
public:
    CStepperCmdExecutorScript() = default;
    // Ends an executer that was loaded and never run.
    ~CStepperCmdExecutorScript() override;

    // A command that is not a script command, or a script that cannot be
    // loaded, reports the command failed.
    void prepare(IStepperCmd* command, IStepperCmdExecutorCB* callback) override;
    void execute(IStepperCmd* command, IStepperCmdExecutorCB* callback) override;

    void onFailed() override;
    void onSuccessful() override;

private:
    void dropLoaded();

    CMDI::CCmdExecuter* executer_ = nullptr;
};

}  // namespace UHD
