#include "auci/iautomaticupdatecontrollermgr.h"

#include "sym/cmanagerinstance.h"

namespace AUCI {

namespace {
SYM::CManagerInstance<IAutomaticUpdateControllerMGR> gManager("auci\\defaultconfig\\iautomaticupdatecontrollermgr");
}

void IAutomaticUpdateControllerMGR::setInstance(IAutomaticUpdateControllerMGR* manager) { gManager.set(manager); }

IAutomaticUpdateControllerMGR* IAutomaticUpdateControllerMGR::instance() { return gManager.get(); }
void IAutomaticUpdateControllerMGR::clearInstance() { gManager.clear(); }

}  // namespace AUCI
