#include "kwli/kwliregistration.h"

#include "kwli/cmsgkwlappconnected.h"
#include "kwli/cmsgkwlpackage.h"

namespace KWLI {

void registerCreators() { MSGI::registerMessageClasses<CMsgKWLAppConnected, CMsgKWLPackage>(); }

}  // namespace KWLI
