#include "ussi/ussiregistration.h"

#include "ussi/cmsgussset.h"
#include "ussi/cmsgussstate.h"

namespace USSI {

void registerCreators() { MSGI::registerMessageClasses<CMsgUSSState, CMsgUSSSet>(); }

}  // namespace USSI
