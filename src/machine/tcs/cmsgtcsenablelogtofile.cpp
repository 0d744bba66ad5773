/*
 * Names the message's single attribute, the flag, for a serialization context.
 */
#include "tcs/cmsgtcsenablelogtofile.h"

namespace TCS {

void CMsgTCSEnableLogToFile::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "Enable", enable_);
}

}  // namespace TCS
