#include "exmi/iexmmgr.h"

#include "sym/cmanagerinstance.h"

namespace EXMI {

namespace {
SYM::CManagerInstance<IExmMGR> gManager("exmi\\defaultconfig\\iexmmgr");
}

void IExmMGR::registerInstance(IExmMGR* manager) { gManager.set(manager); }

IExmMGR* IExmMGR::instance() { return gManager.get(); }

}  // namespace EXMI
