#include "emmcmd/cdrivespeedstrategyconfig.h"

#include "seri/attributes.h"

namespace EMMCmd {

void CDriveSpeedStrategyConfig::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "AccelerationRampTime", accelerationRampTime);
    SERI::addAttribute(context, "DecelerationRampTime", decelerationRampTime);
    SERI::addAttribute(context, "ReserveTime", reserveTime);
    SERI::addAttribute(context, "MaxMoveFrequence", maxMoveFrequence);
    SERI::addAttribute(context, "AccelerationRampSteps", accelerationRampSteps);
    SERI::addAttribute(context, "DecelerationRampSteps", decelerationRampSteps);
    SERI::addAttribute(context, "InterpolValx3", interpolValx3);
    SERI::addAttribute(context, "InterpolValx2", interpolValx2);
    SERI::addAttribute(context, "InterpolValx", interpolValx);
    SERI::addAttribute(context, "InterpolValc", interpolValc);
}

}  // namespace EMMCmd
