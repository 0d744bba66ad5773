/*
 * Ties the current switch request's single value to the attribute "CurrentSetting".
 */
#include "ffyi/cmsgffysetcurrent.h"

namespace FFYI {

void CMsgFFYSetCurrent::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "CurrentSetting", currentSetting_);
}

}  // namespace FFYI
