#include "kics/ckeyinputcontrolmgr.h"

#include "fatal/assertionfailed.h"
#include "kics/ckeyinputcontrol.h"
#include "kics/kicsevents.h"
#include "msbi/imsgbusmgr.h"

namespace KICS {

CKeyInputControlMGR::CKeyInputControlMGR() = default;
CKeyInputControlMGR::~CKeyInputControlMGR() = default;

KICI::IKeyInputControl* CKeyInputControlMGR::getKeyInputControl() { return control_.get(); }

void CKeyInputControlMGR::doCreateSubSystem() { control_ = std::make_unique<CKeyInputControl>(getThread()); }

bool CKeyInputControlMGR::doResolveRelations() {
    MSBI::IMsgBusMGR* bus = MSBI::IMsgBusMGR::instance();
    return bus != nullptr && bus->getMsgBus() != nullptr;
}

void CKeyInputControlMGR::doInitialize(SYMI::CConfirmationTokenPtr token) {
    if (!control_->startBehavior()) token->confirmFailed();
}

void CKeyInputControlMGR::doPrepareTerminate(SYMI::CConfirmationTokenPtr) {
    TQX_CHECK_AS(control_->OMReactive::send(new evKICSPrepareTerminate()), "kics\\defaultconfig\\ckeyinputcontrol");
}

void CKeyInputControlMGR::doTerminate() {
    TQX_CHECK_AS(control_->OMReactive::send(new evKICSTerminate()), "kics\\defaultconfig\\ckeyinputcontrol");
}

}  // namespace KICS
