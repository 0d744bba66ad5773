/*
 * Ties the calibration request's single field to the attribute "Behavior".
 */
#include "ffyi/cmsgffycalibrate.h"

namespace FFYI {

void CMsgFFYCalibrate::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "Behavior", behavior_);
}

}  // namespace FFYI
