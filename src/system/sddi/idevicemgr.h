#pragma once
// The storage-device manager, one per process: providers are registered under
// their names, clients find devices and hear when they come and go. Every
// request only queues an event to the storage-device thread "SDD".
#include <cstdint>

#include "thmi/ithreadowner.h"

namespace SDDI {

class IDeviceNotificationCB;
class ILogicDeviceProvider;

class IDeviceMGR : public THMI::IThreadOwner {
public:
    const char* getName() const override { return "SDD"; }
    uint32_t getDefaultStackSize() const override { return 0; }
    bool isShareable() const override { return false; }
    bool needsWinThread() const override { return false; }

    // Answers deviceNotificationReceiveDevice; a null name is fatal.
    virtual void getDeviceByName(const char* name, IDeviceNotificationCB* callback) = 0;
    virtual void getKnownDevices(IDeviceNotificationCB* callback) = 0;
    virtual void registerDevice(ILogicDeviceProvider* provider) = 0;
    virtual void registerNotificationCB(IDeviceNotificationCB* callback) = 0;
    virtual void unregisterDevice(ILogicDeviceProvider* provider) = 0;
    virtual void unregisterNotificationCB(IDeviceNotificationCB* callback) = 0;

    // Fatal for null or a second manager.
    static void setInstance(IDeviceMGR* manager);
    static IDeviceMGR* getInstance();
    static void deleteInstance();
};

}  // namespace SDDI
