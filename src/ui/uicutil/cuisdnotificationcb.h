#pragma once
// The catalogue's receiver of the storage-device manager's notices: the device asked for and the
// activation and passivation of the catalogue's device, queued to the catalogue as events. Once
// detached, notices are dropped.
#include "sddi/idevicenotificationcb.h"
#include "uicutil/cuisdcataloglink.h"

namespace UICUtil {

class CUIStorageDeviceCatalog;

class CUISDNotificationCB : public SDDI::IDeviceNotificationCB {
public:
    explicit CUISDNotificationCB(CUIStorageDeviceCatalog* catalog) : catalog_(catalog) {}
    virtual ~CUISDNotificationCB() = default;

    // Cuts the way to the catalogue; a notice being handed on meanwhile is waited for.
    void detach() { catalog_.cut(); }

    // Deletes the list unread.
    void deviceNotificationKnownDevices(SDDI::CDeviceEnumerator* devices) override;
    void deviceNotificationOnActivated(SDDI::ILogicDevice* device) override;
    void deviceNotificationOnPassivated(SDDI::ILogicDevice* device) override;
    void deviceNotificationReceiveDevice(SDDI::ILogicDevice* device) override;

private:
    CUISDCatalogLink catalog_;
};

}  // namespace UICUtil
