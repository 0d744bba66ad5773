#include "exmi/iexmmgr.h"

#include "symi/cmanagerinstance.h"

namespace EXMI {

namespace {
SYMI::CManagerInstance<IExmMGR> gManager("exmi\\defaultconfig\\iexmmgr");
}

void IExmMGR::registerInstance(IExmMGR* manager) { gManager.set(manager); }

IExmMGR* IExmMGR::instance() { return gManager.getAndRelate(); }

void IExmMGR::clearInstance() { gManager.clear(); }

}  // namespace EXMI
