/*
 * Keeps the program's single ISRCMGR pointer in one holder, through which the static calls set,
 * fetch and clear it.
 */
#include "srci/isrcmgr.h"

#include "sym/cmanagerinstance.h"

namespace SRCI {

namespace {
SYM::CManagerInstance<ISRCMGR> gManager("srci\\defaultconfig\\isrcmgr");
}

void ISRCMGR::setInstance(ISRCMGR* manager) { gManager.set(manager); }
ISRCMGR* ISRCMGR::getInstance() { return gManager.get(); }
void ISRCMGR::clearInstance() { gManager.clear(); }

}  // namespace SRCI
