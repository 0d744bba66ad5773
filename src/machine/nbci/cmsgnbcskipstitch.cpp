/*
 * Names the three skip flags for the serialiser, each under a key of its own.
 */
#include "nbci/cmsgnbcskipstitch.h"

namespace NBCI {

void CMsgNBCSkipStitch::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "Actual", actual_);
    MSGI::addAttribute(context, "Next", next_);
    MSGI::addAttribute(context, "Last", last_);
}

}  // namespace NBCI
