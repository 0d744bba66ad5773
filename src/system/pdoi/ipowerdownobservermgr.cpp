#include "pdoi/ipowerdownobservermgr.h"

#include "symi/cmanagerinstance.h"

namespace PDOI {

namespace {
SYMI::CManagerInstance<IPowerDownObserverMGR> gManager("pdoi\\defaultconfig\\ipowerdownobservermgr");
}

void IPowerDownObserverMGR::setInstance(IPowerDownObserverMGR* manager) { gManager.set(manager); }
IPowerDownObserverMGR* IPowerDownObserverMGR::instance() { return gManager.getAndRelate(); }
void IPowerDownObserverMGR::clearInstance() { gManager.clear(); }

}  // namespace PDOI
