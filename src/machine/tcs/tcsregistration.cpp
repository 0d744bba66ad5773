#include "tcs/tcsregistration.h"

#include "tcs/cmsgtcsenablelogtofile.h"
#include "tcs/cmsgtcswritelogtofile.h"

namespace TCS {

void registerCreators() { MSGI::registerMessageClasses<CMsgTCSWriteLogToFile, CMsgTCSEnableLogToFile>(); }

}  // namespace TCS
