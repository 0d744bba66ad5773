#include "sddi/csynchronizedgetdevice.h"

#include "framework/omoseventflag.h"
#include "framework/omosfactory.h"
#include "sddi/cdeviceenumerator.h"
#include "sddi/idevicemgr.h"

namespace SDDI {

CSynchronizedGetDevice::CSynchronizedGetDevice() : flag_(OMOSFactory::instance()->createEventFlag()) {}

CSynchronizedGetDevice::~CSynchronizedGetDevice() { delete flag_; }

ILogicDevice* CSynchronizedGetDevice::getDevice(const char* name) {
    device_ = nullptr;
    IDeviceMGR* manager = IDeviceMGR::getInstance();
    if (manager == nullptr) return nullptr;
    flag_->reset();
    manager->getDeviceByName(name, this);
    flag_->wait(-1);
    return device_;
}

void CSynchronizedGetDevice::deviceNotificationKnownDevices(CDeviceEnumerator* devices) {
    delete devices;
    flag_->signal();
}

void CSynchronizedGetDevice::deviceNotificationOnActivated(ILogicDevice*) { flag_->signal(); }

void CSynchronizedGetDevice::deviceNotificationOnPassivated(ILogicDevice*) { flag_->signal(); }

void CSynchronizedGetDevice::deviceNotificationReceiveDevice(ILogicDevice* device) {
    device_ = device;
    flag_->signal();
}

}  // namespace SDDI
