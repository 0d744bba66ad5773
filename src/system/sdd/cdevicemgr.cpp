#include "sdd/cdevicemgr.h"

#include "fatal/assertionfailed.h"
#include "framework/omthread.h"
#include "sdd/cdeviceregistration.h"
#include "thm/cthreadmgr.h"

namespace SDD {

CDeviceMGR::CDeviceMGR() {
    THM::CThreadMgr::instance()->registerThreadOwner(this);
    registration_ = new CDeviceRegistration(getThread());
    TQX_CHECK(registration_->startBehavior());
}

CDeviceMGR::~CDeviceMGR() {
    if (OMThread* thread = findThread()) thread->cancelEvents(registration_);
    delete registration_;
    registration_ = nullptr;
    if (THM::CThreadMgr* threads = THM::CThreadMgr::findInstance()) threads->unregisterThreadOwner(this);
}

void CDeviceMGR::getDeviceByName(const char* name, SDDI::IDeviceNotificationCB* callback) {
    TQX_CHECK(name != nullptr);
    registration_->getDeviceByName(name, callback);
}

void CDeviceMGR::getKnownDevices(SDDI::IDeviceNotificationCB* callback) { registration_->getKnownDevices(callback); }

void CDeviceMGR::registerDevice(SDDI::ILogicDeviceProvider* provider) { registration_->registerDevice(provider, true); }

void CDeviceMGR::registerNotificationCB(SDDI::IDeviceNotificationCB* callback) {
    registration_->registerNotificationCB(callback);
}

void CDeviceMGR::unregisterDevice(SDDI::ILogicDeviceProvider* provider) {
    registration_->registerDevice(provider, false);
}

void CDeviceMGR::unregisterNotificationCB(SDDI::IDeviceNotificationCB* callback) {
    registration_->unregisterNotificationCB(callback);
}

}  // namespace SDD
