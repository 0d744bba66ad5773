#include "uhd/csteppercmdexecutorscript.h"

#include "uhd/csteppercmdscript.h"
#include "uhd/isteppercmdexecutorcb.h"

namespace UHD {

CStepperCmdExecutorScript::~CStepperCmdExecutorScript() { dropLoaded(); }

void CStepperCmdExecutorScript::dropLoaded() {
    if (executer_ == nullptr) return;
    executer_->terminate();
    executer_ = nullptr;
}

void CStepperCmdExecutorScript::prepare(IStepperCmd* command, IStepperCmdExecutorCB* callback) {
    // A command prepared again (after it absorbed a newer one) loads afresh.
    dropLoaded();
    if (auto* script = dynamic_cast<CStepperCmdScript*>(command)) {
        executer_ = new CMDI::CCmdExecuter();
        if (!executer_->load(script->getScriptName())) dropLoaded();
    }
    if (callback == nullptr) return;
    if (executer_ != nullptr) {
        callback->onPrepared();
    } else {
        callback->onExecutionFailed();
    }
}

void CStepperCmdExecutorScript::execute(IStepperCmd*, IStepperCmdExecutorCB* callback) {
    if (executer_ == nullptr) {
        if (callback != nullptr) callback->onExecutionFailed();
        return;
    }
    callback_ = callback;
    CMDI::CCmdExecuter* executer = executer_;
    executer_ = nullptr;
    executer->run(this, true);
}

void CStepperCmdExecutorScript::onFailed() {
    if (callback_ != nullptr) callback_->onExecutionFailed();
}

void CStepperCmdExecutorScript::onSuccessful() {
    if (callback_ != nullptr) callback_->onExecuted();
}

}  // namespace UHD
