#include "sddi/ilogicdevicerequest.h"

#include "sddi/ilogicdeviceclientcb.h"

namespace SDDI {

void ILogicDeviceRequest::changeCatalogFolder(const PCC::FolderPtr&, const PropertiesPtr&,
                                              ILogicDeviceClientCB* client) {
    if (client != nullptr) client->logicDeviceError();
}

double ILogicDeviceRequest::getTotalUserSpace() { return getTotalSpace(); }

}  // namespace SDDI
