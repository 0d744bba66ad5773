#include "uicutil/cuisdnotificationcb.h"

#include <string>

#include "sddi/cdeviceenumerator.h"
#include "sddi/ilogicdevice.h"
#include "uicutil/cuistoragedevicecatalog.h"
#include "uicutil/uicutiltrace.h"

namespace UICUtil {

void CUISDNotificationCB::deviceNotificationKnownDevices(SDDI::CDeviceEnumerator* devices) { delete devices; }

void CUISDNotificationCB::deviceNotificationOnActivated(SDDI::ILogicDevice* device) {
    if (device != nullptr && device == catalog_->device()) {
        trace(TCSI::TL_INFO, "CUISDNotificationCB: deviceNotificationOnActivated");
        catalog_->deviceActivated();
        return;
    }
    const char* wanted = catalog_->deviceName();
    if (catalog_->device() == nullptr && wanted != nullptr && device != nullptr && device->getName() == wanted)
        catalog_->deviceActivated();
}

void CUISDNotificationCB::deviceNotificationOnPassivated(SDDI::ILogicDevice* device) {
    if (device == nullptr || device != catalog_->device()) return;
    trace(TCSI::TL_INFO, "CUISDNotificationCB: deviceNotificationOnPassivated");
    catalog_->devicePassivated();
}

void CUISDNotificationCB::deviceNotificationReceiveDevice(SDDI::ILogicDevice* device) {
    trace(TCSI::TL_INFO, "CUISDNotificationCB: deviceNotificationReceiveDevice");
    catalog_->receiveDevice(device);
}

}  // namespace UICUtil
