#include "sddi/cnodeproperties.h"

#include "ossi/iosservicemgr.h"

namespace SDDI {

void CNodeProperties::addRef() const { OSSI::IOSServiceMGR::incrementCount16(count_); }

void CNodeProperties::release() const {
    if (OSSI::IOSServiceMGR::decrementCount16(count_) == 0) delete this;
}

}  // namespace SDDI
