/*
 * Describes the six status fields under fixed names.
 */
#include "ebyi/cmsgebyhoopstatus.h"

namespace EBYI {

void CMsgEBYHoopStatus::describeAttributes(SERI::ISerContext& context) {
    // Hoop type and move state are plain integers, so the context gets their numbers, for instance
    // 1 for a completed move.
    MSGI::addAttribute(context, "HoopType", hoopType_);
    MSGI::addAttribute(context, "MovingStatus", movingStatus_);
    MSGI::addAttribute(context, "PosInHoopX", posInHoopX_);
    MSGI::addAttribute(context, "PosInHoopY", posInHoopY_);
    MSGI::addAttribute(context, "XSensorIsOk", xSensorIsOk_);
    MSGI::addAttribute(context, "YSensorIsOk", ySensorIsOk_);
}

}  // namespace EBYI
