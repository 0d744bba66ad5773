#include "maci/imachinecontrollermgr.h"

#include "sym/cmanagerinstance.h"

namespace MACI {

namespace {
SYM::CManagerInstance<IMachineControllerMGR> gManager("maci\\defaultconfig\\imachinecontrollermgr");
}

void IMachineControllerMGR::setInstance(IMachineControllerMGR* manager) { gManager.set(manager); }
IMachineControllerMGR* IMachineControllerMGR::getInstance() { return gManager.get(); }
void IMachineControllerMGR::clearInstance() { gManager.clear(); }

}  // namespace MACI
