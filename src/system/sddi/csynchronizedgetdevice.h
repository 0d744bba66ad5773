#pragma once
// A blocking device lookup by name. Never on the storage-device thread.
#include <mutex>

#include "sddi/idevicenotificationcb.h"

class OMOSEventFlag;

namespace SDDI {

class CSynchronizedGetDevice : public IDeviceNotificationCB {
public:
    CSynchronizedGetDevice();
    ~CSynchronizedGetDevice();
    CSynchronizedGetDevice(const CSynchronizedGetDevice&) = delete;
    CSynchronizedGetDevice& operator=(const CSynchronizedGetDevice&) = delete;

    // Null when no device has the name (or no manager is published).
    ILogicDevice* getDevice(const char* name);

    void deviceNotificationKnownDevices(CDeviceEnumerator* devices) override;
    void deviceNotificationOnActivated(ILogicDevice* device) override;
    void deviceNotificationOnPassivated(ILogicDevice* device) override;
    void deviceNotificationReceiveDevice(ILogicDevice* device) override;

private:
    void answer();

    OMOSEventFlag* flag_;
    // Held while the answer is signalled and by the destructor: the waiter may
    // wake and destroy the object before the signalling call has returned.
    std::mutex signalling_;
    ILogicDevice* device_ = nullptr;
};

}  // namespace SDDI
