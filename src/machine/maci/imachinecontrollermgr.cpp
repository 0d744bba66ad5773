/*
 * Holds the one published machine controller manager in a file-local holder, reached through three
 * static functions. The manager has to be set before getInstance can return it.
 */
#include "maci/imachinecontrollermgr.h"

#include "symi/cmanagerinstance.h"

namespace MACI {

namespace {
SYMI::CManagerInstance<IMachineControllerMGR> gManager("maci\\defaultconfig\\imachinecontrollermgr");
}

void IMachineControllerMGR::setInstance(IMachineControllerMGR* manager) { gManager.set(manager); }
IMachineControllerMGR* IMachineControllerMGR::getInstance() { return gManager.getAndRelate(); }
void IMachineControllerMGR::clearInstance() { gManager.clear(); }

}  // namespace MACI
