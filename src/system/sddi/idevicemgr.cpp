#include "sddi/idevicemgr.h"

#include <atomic>

#include "fatal/assertionfailed.h"

namespace SDDI {

namespace {
std::atomic<IDeviceMGR*> gDeviceManager{nullptr};
}  // namespace

void IDeviceMGR::setInstance(IDeviceMGR* manager) {
    TQX_CHECK(manager != nullptr);
    IDeviceMGR* none = nullptr;
    TQX_CHECK(gDeviceManager.compare_exchange_strong(none, manager));
}

IDeviceMGR* IDeviceMGR::getInstance() { return gDeviceManager.load(); }

void IDeviceMGR::deleteInstance() { delete gDeviceManager.exchange(nullptr); }

}  // namespace SDDI
