#include "sddi/cdevicecatalogwriter.h"

#include "ossi/iosservicemgr.h"

namespace SDDI {

void CDeviceCatalogWriter::addDeviceObjectRef() const { OSSI::IOSServiceMGR::incrementCount16(count_); }

void CDeviceCatalogWriter::releaseDeviceObjectRef() const {
    if (OSSI::IOSServiceMGR::decrementCount16(count_) == 0) delete this;
}

}  // namespace SDDI
