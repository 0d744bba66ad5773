#include "hsci/cmsghscgethookposition.h"

namespace HSCI {

void CMsgHSCGetHookPosition::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "State", state_);
}

}  // namespace HSCI
