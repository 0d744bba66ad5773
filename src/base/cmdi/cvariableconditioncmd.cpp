#include "cmdi/cvariableconditioncmd.h"

#include "tcsi/ctracesource.h"

namespace CMDI {

void CVariableConditionCmd::execute() {
    CCmdSession::CVariableContext* store = variables();
    if (store == nullptr) {
        logError(missingStoreText(), TCSI::TL_ERROR);
        fail();
        return;
    }
    if (holds(*store)) {
        succeed();
        return;
    }
    if (timeoutMs_ == 0) {
        fail();
        return;
    }
    observe();
    if (timeoutMs_ > 0) waitFor(timeoutMs_);
}

void CVariableConditionCmd::onTimeout() {
    stopObserving();
    fail();
}

void CVariableConditionCmd::onVariableChanged(const std::string& name, double /*value*/) {
    if (!isRunning() || !concerns(name)) return;
    CCmdSession::CVariableContext* store = variables();
    if (store != nullptr && holds(*store)) {
        cancelTimeout();
        succeed();
    }
}

}  // namespace CMDI
