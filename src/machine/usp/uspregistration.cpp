#include "usp/uspregistration.h"

#include "msgi/tmessage.h"
#include "usp/cmsguspcombination.h"

namespace USP {

void registerCreators() { MSGI::registerMessageClasses<CMsgUSPCombination>(); }

}  // namespace USP
