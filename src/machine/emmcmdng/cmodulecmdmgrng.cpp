#include "emmcmdng/cmodulecmdmgrng.h"

#include "emmcmdng/cebyhoopng.h"
#include "emmcmdng/cebydesignng.h"
#include "emmcmdng/cebyhoopstate.h"
#include "emmcmdng/cebyparameteraccess.h"
#include "emmcmdng/cmodulecmdcreator.h"
#include "emmcmdng/cmoduleeepromparameters.h"
#include "emmcmdng/cmoduleposition.h"
#include "emmcmdng/cmovengmodule.h"

namespace EMMCmdNG {

CModuleCmdMgrNG::~CModuleCmdMgrNG() {
    CEbyHoopState::deleteInstance();
    CModulePosition::deleteInstance();
    CMoveNGModule::deleteInstance();
    CEbyParameterAccess::deleteInstance();
}

EBYI::IEbyDesign* CModuleCmdMgrNG::createEbyDesign(OMThread* thread) {
    delete design_;
    design_ = new CEbyDesignNG(thread);
    return design_;
}

EBYI::IEbyHoop* CModuleCmdMgrNG::createEbyHoop() { return new CEbyHoopNG(); }

std::string CModuleCmdMgrNG::getRefusalOfHoopPosition(int32_t x, int32_t y) {
    return CModulePosition::getInstance()->getRefusalOfHoopPosition(x, y);
}

void CModuleCmdMgrNG::deleteHelpers() {
    if (design_ != nullptr && EBYI::IEbyDesign::getInstance() == design_) EBYI::IEbyDesign::setInstance(nullptr);
    delete design_;
    design_ = nullptr;
    EMMCmd::CModuleCmdMgr::deleteHelpers();
}

void CModuleCmdMgrNG::createHelpers() {
    EMMCmd::IModuleCmdCreator::setInstance(new CModuleCmdCreator());
    EMMCmd::IModuleEepromParameters::setInstance(new CModuleEepromParameters());
    CEbyHoopState::getInstance();
}

}  // namespace EMMCmdNG
