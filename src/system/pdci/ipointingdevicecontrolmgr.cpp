#include "pdci/ipointingdevicecontrolmgr.h"

#include "symi/cmanagerinstance.h"

namespace PDCI {

namespace {
SYMI::CManagerInstance<IPointingDeviceControlMGR> gManager("pdci\\defaultconfig\\ipointingdevicecontrolmgr");
}

void IPointingDeviceControlMGR::registerInstance(IPointingDeviceControlMGR* manager) { gManager.set(manager); }
IPointingDeviceControlMGR* IPointingDeviceControlMGR::instance() { return gManager.getAndRelate(); }
void IPointingDeviceControlMGR::clearInstance() { gManager.clear(); }

}  // namespace PDCI
