/*
 * Names the clutch request for the serialiser, so it travels as "Command".
 */
#include "nbci/cmsgnbcsetneedlebarclutch.h"

namespace NBCI {

void CMsgNBCSetNeedleBarClutch::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "Command", command_);
}

}  // namespace NBCI
