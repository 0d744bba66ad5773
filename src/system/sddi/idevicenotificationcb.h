#pragma once
// Answers and notices of the storage-device manager, on the storage-device thread.

namespace SDDI {

class CDeviceEnumerator;
class ILogicDevice;

class IDeviceNotificationCB {
public:
    // The receiver deletes the enumerator.
    virtual void deviceNotificationKnownDevices(CDeviceEnumerator* devices) = 0;
    virtual void deviceNotificationOnActivated(ILogicDevice* device) = 0;
    virtual void deviceNotificationOnPassivated(ILogicDevice* device) = 0;
    // Null when no device has the name asked for.
    virtual void deviceNotificationReceiveDevice(ILogicDevice* device) = 0;

protected:
    ~IDeviceNotificationCB() = default;
};

}  // namespace SDDI
