/*
 * Keeps the registered lower-thread observer manager in a holder local to this source, which the
 * three static functions set, fetch and clear.
 */
#include "ltoi/ilowerthreadobservermgr.h"

#include "symi/cmanagerinstance.h"

namespace LTOI {

namespace {
SYMI::CManagerInstance<ILowerThreadObserverMGR> gManager("ltoi\\defaultconfig\\ilowerthreadobservermgr");
}

void ILowerThreadObserverMGR::setInstance(ILowerThreadObserverMGR* manager) { gManager.set(manager); }
ILowerThreadObserverMGR* ILowerThreadObserverMGR::getInstance() { return gManager.getAndRelate(); }
void ILowerThreadObserverMGR::clearInstance() { gManager.clear(); }

}  // namespace LTOI
