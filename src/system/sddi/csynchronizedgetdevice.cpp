#include "sddi/csynchronizedgetdevice.h"

#include "framework/omoseventflag.h"
#include "framework/omosfactory.h"
#include "sddi/cdeviceenumerator.h"
#include "sddi/idevicemgr.h"

namespace SDDI {

CSynchronizedGetDevice::CSynchronizedGetDevice() : flag_(OMOSFactory::instance()->createEventFlag()) {}

CSynchronizedGetDevice::~CSynchronizedGetDevice() {
    { std::lock_guard<std::mutex> lock(signalling_); }
    delete flag_;
}

void CSynchronizedGetDevice::answer() {
    std::lock_guard<std::mutex> lock(signalling_);
    flag_->signal();
}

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
    answer();
}

void CSynchronizedGetDevice::deviceNotificationOnActivated(ILogicDevice*) { answer(); }

void CSynchronizedGetDevice::deviceNotificationOnPassivated(ILogicDevice*) { answer(); }

void CSynchronizedGetDevice::deviceNotificationReceiveDevice(ILogicDevice* device) {
    device_ = device;
    answer();
}

}  // namespace SDDI
