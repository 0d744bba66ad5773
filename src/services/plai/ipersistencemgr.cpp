#include "plai/ipersistencemgr.h"

#include "sym/cmanagerinstance.h"

namespace PLAI {

namespace {
SYM::CManagerInstance<IPersistenceMGR> g_instance("plai\\defaultconfig\\ipersistencemgr");
}

void IPersistenceMGR::setInstance(IPersistenceMGR* manager) { g_instance.set(manager); }
IPersistenceMGR* IPersistenceMGR::getInstance() { return g_instance.get(); }
void IPersistenceMGR::clearInstance() { g_instance.clear(); }

}  // namespace PLAI
