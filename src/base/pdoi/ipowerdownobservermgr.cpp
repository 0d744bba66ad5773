#include "pdoi/ipowerdownobservermgr.h"

#include "sym/cmanagerinstance.h"

namespace PDOI {

namespace {
SYM::CManagerInstance<IPowerDownObserverMGR> gManager("pdoi\\defaultconfig\\ipowerdownobservermgr");
}

void IPowerDownObserverMGR::setInstance(IPowerDownObserverMGR* manager) { gManager.set(manager); }
IPowerDownObserverMGR* IPowerDownObserverMGR::instance() { return gManager.get(); }
void IPowerDownObserverMGR::clearInstance() { gManager.clear(); }

}  // namespace PDOI
