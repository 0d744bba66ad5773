#include "npxi/cmsgnpxcalibrate.h"

namespace NPXI {

void CMsgNPXCalibrate::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "Behavior", behavior_);
}

}  // namespace NPXI
