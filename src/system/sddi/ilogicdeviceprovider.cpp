#include "sddi/ilogicdeviceprovider.h"

#include "ossi/iosservicemgr.h"

namespace SDDI {

ILogicDeviceProvider::~ILogicDeviceProvider() {
    if (deletionNotice_) deletionNotice_();
}

void ILogicDeviceProvider::addRef() { OSSI::IOSServiceMGR::incrementCount16(count_); }

void ILogicDeviceProvider::release() {
    if (OSSI::IOSServiceMGR::decrementCount16(count_) == 0) delete this;
}

}  // namespace SDDI
