#include "uicutil/cuisdnotificationcb.h"

#include <string>

#include "sddi/cdeviceenumerator.h"
#include "sddi/ilogicdevice.h"
#include "uicutil/cuistoragedevicecatalog.h"
#include "uicutil/uicutiltrace.h"

namespace UICUtil {

void CUISDNotificationCB::deviceNotificationKnownDevices(SDDI::CDeviceEnumerator* devices) { delete devices; }

void CUISDNotificationCB::deviceNotificationOnActivated(SDDI::ILogicDevice* device) {
    catalog_.forward([device](CUIStorageDeviceCatalog& c) {
        if (device != nullptr && device == c.device()) {
            trace(TCSI::TL_INFO, "CUISDNotificationCB: deviceNotificationOnActivated");
            c.deviceActivated();
            return;
        }
        const char* wanted = c.deviceName();
        if (c.device() == nullptr && wanted != nullptr && device != nullptr && device->getName() == wanted)
            c.deviceActivated();
    });
}

void CUISDNotificationCB::deviceNotificationOnPassivated(SDDI::ILogicDevice* device) {
    catalog_.forward([device](CUIStorageDeviceCatalog& c) {
        if (device == nullptr || device != c.device()) return;
        trace(TCSI::TL_INFO, "CUISDNotificationCB: deviceNotificationOnPassivated");
        c.devicePassivated();
    });
}

void CUISDNotificationCB::deviceNotificationReceiveDevice(SDDI::ILogicDevice* device) {
    trace(TCSI::TL_INFO, "CUISDNotificationCB: deviceNotificationReceiveDevice");
    catalog_.forward([device](CUIStorageDeviceCatalog& c) { c.receiveDevice(device); });
}

}  // namespace UICUtil
