#include "spdi/iserialprotokollmgr.h"

#include "fatal/assertionfailed.h"
#include "symi/cmanagerinstance.h"

namespace SPDI {

namespace {
SYMI::CManagerInstance<ISerialProtokollMGR> gManager("spdi\\iserialprotokollmgr");
}

ISerialProtokollMGR* ISerialProtokollMGR::getInstance() { return gManager.getAndRelate(); }
void ISerialProtokollMGR::setInstance(ISerialProtokollMGR* manager) { gManager.set(manager); }

void ISerialProtokollMGR::destroyInstance() {
    ISerialProtokollMGR* manager = gManager.getAndRelate();
    TQX_CHECK(manager != nullptr);
    gManager.clear();
    delete manager;
}

void ISerialProtokollMGR::clearInstance() { gManager.clear(); }

}  // namespace SPDI
