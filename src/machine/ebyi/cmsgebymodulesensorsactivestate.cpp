/*
 * Describes the two axis flags as separate attributes, so one can differ from the other.
 */
#include "ebyi/cmsgebymodulesensorsactivestate.h"

namespace EBYI {

void CMsgEBYModuleSensorsActiveState::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "XAxisSensorIsActive", xAxisSensorIsActive_);
    MSGI::addAttribute(context, "YAxisSensorIsActive", yAxisSensorIsActive_);
}

}  // namespace EBYI
