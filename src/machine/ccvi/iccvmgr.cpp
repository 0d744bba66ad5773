#include "ccvi/iccvmgr.h"

#include "sym/cmanagerinstance.h"

namespace CCVI {

namespace {
SYM::CManagerInstance<ICCVMGR> gManager("ccvi\\defaultconfig\\iccvmgr");
}

void ICCVMGR::setInstance(ICCVMGR* manager) { gManager.set(manager); }
ICCVMGR* ICCVMGR::getInstance() { return gManager.get(); }
void ICCVMGR::clearInstance() { gManager.clear(); }

}  // namespace CCVI
