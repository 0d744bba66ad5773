/*
 * Streams the single current setting under the name CurrentSetting.
 */
#include "npxi/cmsgnpxsetcurrent.h"

namespace NPXI {

void CMsgNPXSetCurrent::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "CurrentSetting", currentSetting_);
}

}  // namespace NPXI
