#include "plai/ipersistencemgr.h"

#include "symi/cmanagerinstance.h"

namespace PLAI {

namespace {
SYMI::CManagerInstance<IPersistenceMGR> g_instance("plai\\defaultconfig\\ipersistencemgr");
}

void IPersistenceMGR::setInstance(IPersistenceMGR* manager) { g_instance.set(manager); }
IPersistenceMGR* IPersistenceMGR::getInstance() { return g_instance.getAndRelate(); }
void IPersistenceMGR::clearInstance() { g_instance.clear(); }

}  // namespace PLAI
