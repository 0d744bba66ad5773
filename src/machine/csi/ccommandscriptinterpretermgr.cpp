#include "csi/ccommandscriptinterpretermgr.h"

#include "csi/ccommandscriptinterpreter.h"
#include "fatal/assertionfailed.h"
#include "spdi/iserialprotokollmgr.h"
#include "symi/cmanagerinstance.h"

namespace CSI {

namespace {
SYMI::CManagerInstance<CCommandScriptInterpreterMGR> gInterpreterManager("csi\\ccommandscriptinterpretermgr");
}

void CCommandScriptInterpreterMGR::setInstance(CCommandScriptInterpreterMGR* manager) {
    gInterpreterManager.set(manager);
}

CCommandScriptInterpreterMGR* CCommandScriptInterpreterMGR::getInstance() { return gInterpreterManager.getAndRelate(); }

void CCommandScriptInterpreterMGR::clearInstance() { gInterpreterManager.clear(); }

CCommandScriptInterpreterMGR::~CCommandScriptInterpreterMGR() {
    // There is only ever one manager: the one going is the one published.
    gInterpreterManager.clear();
    if (interpreter_ != nullptr) {
        interpreter_->closePorts();
        delete interpreter_;
    }
}

void CCommandScriptInterpreterMGR::doCreateSubSystem() {
    interpreter_ = new CCommandScriptInterpreter(getThread());
    TQX_CHECK(interpreter_ != nullptr);
}

bool CCommandScriptInterpreterMGR::doResolveRelations() {
    TQX_CHECK(interpreter_ != nullptr);
    return interpreter_->openPorts(SPDI::ISerialProtokollMGR::getInstance());
}

void CCommandScriptInterpreterMGR::doInitialize(SYMI::CConfirmationTokenPtr token) {
    TQX_CHECK(interpreter_ != nullptr);
    if (!interpreter_->start()) token->confirmFailed();
}

void CCommandScriptInterpreterMGR::doPrepareTerminate(SYMI::CConfirmationTokenPtr) {
    TQX_CHECK(interpreter_ != nullptr);
    interpreter_->prepareTerminate();
}

void CCommandScriptInterpreterMGR::doTerminate() {
    if (interpreter_ == nullptr) return;
    interpreter_->closePorts();
    delete interpreter_;
    interpreter_ = nullptr;
}

}  // namespace CSI
