#include "eby/cembroiderymgr.h"

#include <memory>

#include "cmdi/ccmdexecuter.h"
#include "eby/cebycontrol.h"
#include "eby/cebymachineobserver.h"
#include "eby/cebywritetoeeprom.h"
#include "eby/ebytrace.h"
#include "ebyi/iebydesign.h"
#include "ebyi/iebyhoop.h"
#include "ebyi/imodulecmdmgr.h"
#include "pdoi/ipowerdownobservermgr.h"

namespace EBY {

CEmbroideryMGR::CEmbroideryMGR() = default;

CEmbroideryMGR::~CEmbroideryMGR() {
    doTerminate();
    if (EBYI::IEmbroideryMGR::getInstance() == this) EBYI::IEmbroideryMGR::clearInstance();
}

void CEmbroideryMGR::doCreateSubSystem() {
    if (EBYI::IModuleCmdMgr* modules = EBYI::IModuleCmdMgr::getInstance()) {
        modules->createHelpers();
        EBYI::IEbyDesign::setInstance(modules->createEbyDesign(getThread()));
        EBYI::IEbyHoop::setInstance(modules->createEbyHoop());
    }
    control_ = std::make_unique<CEbyControl>();
    writer_ = std::make_unique<CEbyWriteToEeprom>();
    observer_ = std::make_unique<CEbyMachineObserver>(writer_.get());
}

bool CEmbroideryMGR::doResolveRelations() {
    if (observer_ && PDOI::IPowerDownObserverMGR::instance() == nullptr) observer_.reset();
    bool result = true;
    if (EBYI::IEbyDesign* design = EBYI::IEbyDesign::getInstance()) result = design->doResolveRelations();
    if (result) {
        if (EBYI::IModuleCmdMgr* modules = EBYI::IModuleCmdMgr::getInstance()) result = modules->doResolveRelations();
    }
    if (!result) trace(TCSI::TL_FATAL_ERROR, "pModuleCmdMgr-> or pEbyDesign->doResolveRelations() failed");
    return result;
}

bool CEmbroideryMGR::doReadConfiguration() {
    if (!control_) return false;
    bool result = control_->loadParamSet();
    EBYI::IModuleCmdMgr* modules = EBYI::IModuleCmdMgr::getInstance();
    EBYI::IEbyDesign* design = EBYI::IEbyDesign::getInstance();
    if (modules != nullptr || design != nullptr) {
        const bool modulesRead = modules == nullptr || modules->doReadConfiguration();
        const bool designRead = design == nullptr || design->doReadConfiguration();
        result = result && modulesRead && designRead;
        if (!result) trace(TCSI::TL_ERROR, "pModuleCmdMgr-> or pEbyDesign->doReadConfiguration() failed");
    }
    return result;
}

void CEmbroideryMGR::doInitialize(SYMI::CConfirmationTokenPtr token) {
    if (EBYI::IEbyDesign* design = EBYI::IEbyDesign::getInstance()) design->initialize(token);
}

void CEmbroideryMGR::doCalibrate(SYMI::CConfirmationTokenPtr token) {
    if (control_) control_->runCheckModuleConnection(token);
}

void CEmbroideryMGR::onRunModeEntered(int32_t runMode, int32_t subMode, SYMI::CConfirmationTokenPtr) {
    if (control_) control_->onRunModeEntered(runMode, subMode);
}

void CEmbroideryMGR::doPrepareTerminate(SYMI::CConfirmationTokenPtr token) {
    // The scripts started after the module check end while the thread is still the subsystem's:
    // the phase is confirmed once the last of them is gone.
    CMDI::CCmdExecuter::terminateAll(getThread(), std::make_shared<SYMI::CConfirmationTokenPtr>(token));
    if (EBYI::IEbyDesign* design = EBYI::IEbyDesign::getInstance()) design->confirmPhase(token);
    if (EBYI::IModuleCmdMgr* modules = EBYI::IModuleCmdMgr::getInstance()) modules->deleteHelpers();
}

void CEmbroideryMGR::doTerminate() {
    writer_.reset();
    observer_.reset();
    control_.reset();
}

}  // namespace EBY
