/*
 * Keeps the one manager pointer in a file-local holder, to which the three static methods forward
 * directly.
 */
#include "srci/isrcmgr.h"

#include "symi/cmanagerinstance.h"

namespace SRCI {

namespace {
SYMI::CManagerInstance<ISRCMGR> gManager("srci\\defaultconfig\\isrcmgr");
}

void ISRCMGR::setInstance(ISRCMGR* manager) { gManager.set(manager); }
ISRCMGR* ISRCMGR::getInstance() { return gManager.getAndRelate(); }
void ISRCMGR::clearInstance() { gManager.clear(); }

}  // namespace SRCI
