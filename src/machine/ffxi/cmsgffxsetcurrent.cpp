/*
 * Names the current request's single attribute for serialization.
 */
#include "ffxi/cmsgffxsetcurrent.h"

namespace FFXI {

void CMsgFFXSetCurrent::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "CurrentSetting", currentSetting_);
}

}  // namespace FFXI
