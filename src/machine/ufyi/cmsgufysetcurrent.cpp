/*
 * Ties the current setting to its attribute name for streaming.
 */
#include "ufyi/cmsgufysetcurrent.h"

namespace UFYI {

void CMsgUFYSetCurrent::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "CurrentSetting", currentSetting_);
}

}  // namespace UFYI
