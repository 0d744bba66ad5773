#include "umsi/cmsgumspositionsetmaxspeed.h"

namespace UMSI {

void CMsgUMSPositionSetMaxSpeed::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "WindowName", windowName_);
    MSGI::addAttribute(context, "SpeedRpm", speedRpm_);
    MSGI::addOptionalAttribute(context, "UseBrake", useBrake_, true);
}

}  // namespace UMSI
