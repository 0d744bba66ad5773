#include "umsi/cmsgumsovercurrentcontrol.h"

namespace UMSI {

void CMsgUMSOverCurrentControl::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "Start", start_);
}

}  // namespace UMSI
