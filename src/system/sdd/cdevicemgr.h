#pragma once
// The storage-device manager of the process: owns the storage-device thread
// "SDD" (a thread owner, not a subsystem manager of the life cycle) and on it
// the device registration.
#include <cstdint>

#include "sddi/idevicemgr.h"

namespace SDD {

class CDeviceRegistration;

class CDeviceMGR : public SDDI::IDeviceMGR {
public:
    // Registers with the thread manager and starts the registration.
    CDeviceMGR();
    ~CDeviceMGR() override;
    CDeviceMGR(const CDeviceMGR&) = delete;
    CDeviceMGR& operator=(const CDeviceMGR&) = delete;

    uint32_t getDefaultPriority() const override { return 22; }

    void getDeviceByName(const char* name, SDDI::IDeviceNotificationCB* callback) override;
    void getKnownDevices(SDDI::IDeviceNotificationCB* callback) override;
    void registerDevice(SDDI::ILogicDeviceProvider* provider) override;
    void registerNotificationCB(SDDI::IDeviceNotificationCB* callback) override;
    void unregisterDevice(SDDI::ILogicDeviceProvider* provider) override;
    void unregisterNotificationCB(SDDI::IDeviceNotificationCB* callback) override;

    CDeviceRegistration* getRegistration() const { return registration_; }

private:
    CDeviceRegistration* registration_ = nullptr;
};

}  // namespace SDD
