/*
 * Lists the message's attributes for a serializing context. UseBrake is optional with true as its
 * default, matching the field's initial value.
 */
#include "umsi/cmsgumspositionsetminwindowtime.h"

namespace UMSI {

void CMsgUMSPositionSetMinWindowTime::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "WindowName", windowName_);
    MSGI::addAttribute(context, "MinTimeUs", minTimeUs_);
    MSGI::addOptionalAttribute(context, "UseBrake", useBrake_, true);
}

}  // namespace UMSI
