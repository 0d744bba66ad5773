/*
 * Names the calibration request's single attribute for serialization.
 */
#include "ffxi/cmsgffxcalibrate.h"

namespace FFXI {

void CMsgFFXCalibrate::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "Behavior", behavior_);
}

}  // namespace FFXI
