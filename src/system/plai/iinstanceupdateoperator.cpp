#include "plai/iinstanceupdateoperator.h"

#include "ossi/iosservicemgr.h"

namespace PLAI {

void IInstanceUpdateOperator::addRef() { OSSI::IOSServiceMGR::incrementCount16(count_); }

void IInstanceUpdateOperator::release() {
    if (OSSI::IOSServiceMGR::decrementCount16(count_) == 0) delete this;
}

}  // namespace PLAI
