/*
 * Describes the message's single value, the stitch length, for serialization.
 */
#include "asli/cmsgaslsetstitchlength.h"

namespace ASLI {

void CMsgASLSetStitchLength::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "StitchLength", stitchLength_);
}

}  // namespace ASLI
