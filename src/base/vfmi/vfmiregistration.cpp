#include "vfmi/vfmiregistration.h"

#include "vfmi/cmsgvfmvirtualfunction.h"

namespace VFMI {

void registerCreators() { MSGI::registerMessageClasses<CMsgVFMVirtualFunction>(); }

}  // namespace VFMI
