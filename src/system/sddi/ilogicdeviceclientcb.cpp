#include "sddi/ilogicdeviceclientcb.h"

#include "sddi/sdditrace.h"

namespace SDDI {

void ILogicDeviceClientCB::logicDeviceReceiveEntry(const PCC::NodePtr&) {
    trace(TCSI::TL_WARNING, "methode nicht implementiert");
}

}  // namespace SDDI
