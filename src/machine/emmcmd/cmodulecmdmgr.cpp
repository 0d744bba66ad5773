#include "emmcmd/cmodulecmdmgr.h"

#include "emmcmd/imodulecmdcreator.h"
#include "emmcmd/imoduleeepromparameters.h"

namespace EMMCmd {

void CModuleCmdMgr::deleteHelpers() {
    IModuleEepromParameters::deleteInstance();
    IModuleCmdCreator::deleteInstance();
}

bool CModuleCmdMgr::doReadConfiguration() {
    return IModuleEepromParameters::hasInstance() && IModuleEepromParameters::getInstance()->doReadConfiguration();
}

bool CModuleCmdMgr::doResolveRelations() {
    return IModuleEepromParameters::hasInstance() && IModuleEepromParameters::getInstance()->doResolveRelations();
}

}  // namespace EMMCmd
