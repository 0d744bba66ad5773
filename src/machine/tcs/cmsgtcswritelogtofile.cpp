/*
 * Names the message's two attributes for a serialization context, folder prefix first.
 */
#include "tcs/cmsgtcswritelogtofile.h"

namespace TCS {

void CMsgTCSWriteLogToFile::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "FilePrefix", filePrefix_);
    MSGI::addAttribute(context, "FileName", fileName_);
}

}  // namespace TCS
