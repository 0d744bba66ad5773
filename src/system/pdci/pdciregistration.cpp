#include "pdci/pdciregistration.h"

#include "pdci/cmsgpdcpointingstatechanged.h"

namespace PDCI {

void registerCreators() { MSGI::registerMessageClasses<CMsgPDCPointingStateChanged>(); }

}  // namespace PDCI
