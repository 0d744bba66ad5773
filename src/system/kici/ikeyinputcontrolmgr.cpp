#include "kici/ikeyinputcontrolmgr.h"

#include "symi/cmanagerinstance.h"

namespace KICI {

namespace {
SYMI::CManagerInstance<IKeyInputControlMGR> gManager("kici\\defaultconfig\\ikeyinputcontrolmgr");
}

void IKeyInputControlMGR::registerInstance(IKeyInputControlMGR* manager) { gManager.set(manager); }
IKeyInputControlMGR* IKeyInputControlMGR::instance() { return gManager.getAndRelate(); }
void IKeyInputControlMGR::clearInstance() { gManager.clear(); }

}  // namespace KICI
