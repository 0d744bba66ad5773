#include "usci/usciregistration.h"

#include "usci/cmsguscstate.h"

namespace USCI {

void registerCreators() { MSGI::registerMessageClasses<CMsgUSCState>(); }

}  // namespace USCI
