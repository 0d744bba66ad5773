#include "pac/cparametercontrollermgr.h"

#include "fatal/assertionfailed.h"
#include "pac/cparametercontroller.h"
#include "symi/cmanagerinstance.h"

namespace PAC {

namespace {
SYMI::CManagerInstance<CParameterControllerMGR> gControllerManager("pac\\cparametercontrollermgr");
}

void CParameterControllerMGR::setInstance(CParameterControllerMGR* manager) { gControllerManager.set(manager); }

CParameterControllerMGR* CParameterControllerMGR::getInstance() { return gControllerManager.getAndRelate(); }

void CParameterControllerMGR::clearInstance() { gControllerManager.clear(); }

CParameterControllerMGR::~CParameterControllerMGR() {
    // There is only ever one manager: the one going is the one published.
    gControllerManager.clear();
    delete controller_;
}

void CParameterControllerMGR::doCreateSubSystem() {
    TQX_CHECK(controller_ == nullptr);
    controller_ = new CParameterController(getThread());
}

bool CParameterControllerMGR::doResolveRelations() {
    TQX_CHECK(controller_ != nullptr);
    return controller_->doResolveRelations();
}

bool CParameterControllerMGR::doReadConfiguration() {
    TQX_CHECK(controller_ != nullptr);
    return controller_->doReadConfiguration();
}

void CParameterControllerMGR::doInitialize(SYMI::CConfirmationTokenPtr token) {
    TQX_CHECK(controller_ != nullptr);
    controller_->doInitialize(token);
}

void CParameterControllerMGR::doPrepareModeChangeAndConfirm(SYMI::CConfirmationTokenPtr token) {
    TQX_CHECK(controller_ != nullptr);
    controller_->doPrepareModeChange(token);
}

void CParameterControllerMGR::doPrepareTerminate(SYMI::CConfirmationTokenPtr token) {
    TQX_CHECK(controller_ != nullptr);
    controller_->doPrepareTerminate(token);
}

void CParameterControllerMGR::onRunModeEntered(int32_t runMode, int32_t subMode, SYMI::CConfirmationTokenPtr token) {
    TQX_CHECK(controller_ != nullptr);
    controller_->onRunModeEntered(runMode, subMode, token);
}

void CParameterControllerMGR::doStart() {
    TQX_CHECK(controller_ != nullptr);
    controller_->doStart();
}

void CParameterControllerMGR::doTerminate() {
    if (controller_ == nullptr) return;
    controller_->doTerminate();
    delete controller_;
    controller_ = nullptr;
}

}  // namespace PAC
