#include "hsci/cmsghschookposition.h"

namespace HSCI {

void CMsgHSCHookPosition::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "Position", position_);
}

}  // namespace HSCI
