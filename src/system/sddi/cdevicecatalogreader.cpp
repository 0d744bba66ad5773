#include "sddi/cdevicecatalogreader.h"

#include "ossi/iosservicemgr.h"

namespace SDDI {

void CDeviceCatalogReader::addDeviceObjectRef() const { OSSI::IOSServiceMGR::incrementCount16(count_); }

void CDeviceCatalogReader::releaseDeviceObjectRef() const {
    if (OSSI::IOSServiceMGR::decrementCount16(count_) == 0) delete this;
}

}  // namespace SDDI
