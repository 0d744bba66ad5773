#include "ccvi/iccvmgr.h"

#include "symi/cmanagerinstance.h"

namespace CCVI {

namespace {
SYMI::CManagerInstance<ICCVMGR> gManager("ccvi\\defaultconfig\\iccvmgr");
}

void ICCVMGR::setInstance(ICCVMGR* manager) { gManager.set(manager); }
ICCVMGR* ICCVMGR::getInstance() { return gManager.getAndRelate(); }
void ICCVMGR::clearInstance() { gManager.clear(); }

}  // namespace CCVI
