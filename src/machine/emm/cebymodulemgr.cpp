/*
 * Ties the life of the module link to the subsystem's phases. The executor is created on the
 * manager's thread, initialised with the token and destroyed on termination or with the manager.
 * Outside that span getExecutor answers null.
 */
#include "emm/cebymodulemgr.h"

#include "emm/cmodulecmdexecutor.h"
#include "iopi/iiopointmgr.h"
#include "symi/cmanagerinstance.h"

namespace EMM {

namespace {
SYMI::CManagerInstance<CEbyModuleMGR> gEbyModuleMgr("emm\\cebymodulemgr");
}

void CEbyModuleMGR::setInstance(CEbyModuleMGR* manager) { gEbyModuleMgr.set(manager); }
CEbyModuleMGR* CEbyModuleMGR::getInstance() { return gEbyModuleMgr.getAndRelate(); }
void CEbyModuleMGR::clearInstance() { gEbyModuleMgr.clear(); }

CEbyModuleMGR::CEbyModuleMGR() = default;

CEbyModuleMGR::~CEbyModuleMGR() {
    executor_.reset();
    // Only the published manager withdraws itself; destroying another instance leaves the
    // published one in place.
    if (gEbyModuleMgr.getAndRelate() == this) gEbyModuleMgr.clear();
}

void CEbyModuleMGR::doCreateSubSystem() { executor_ = std::make_unique<CModuleCmdExecutor>(getThread()); }

bool CEbyModuleMGR::doResolveRelations() { return IOPI::IIOPointMGR::getInstance() != nullptr; }

void CEbyModuleMGR::doInitialize(SYMI::CConfirmationTokenPtr token) {
    // Without an executor the token is left untouched.
    if (executor_) executor_->initialize(token);
}

void CEbyModuleMGR::doTerminate() { executor_.reset(); }

}  // namespace EMM
