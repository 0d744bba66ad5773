/*
 * Ties the calibration request's one attribute to its field for streaming.
 */
#include "ufyi/cmsgufycalibrate.h"

namespace UFYI {

void CMsgUFYCalibrate::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "Behavior", behavior_);
}

}  // namespace UFYI
