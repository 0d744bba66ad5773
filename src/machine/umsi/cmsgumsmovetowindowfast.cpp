#include "umsi/cmsgumsmovetowindowfast.h"

namespace UMSI {

void CMsgUMSMoveToWindowFast::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "WindowName", windowName_);
    MSGI::addAttribute(context, "SoftStop", softStop_);
    MSGI::addAttribute(context, "Direction", direction_);
    MSGI::addAttribute(context, "Rotations", rotations_);
    MSGI::addAttribute(context, "Speed", speed_);
    MSGI::addAttribute(context, "DecelerationWindowName", decelerationWindowName_);
    MSGI::addAttribute(context, "DecelerationSpeed", decelerationSpeed_);
}

}  // namespace UMSI
