#include "srci/cmsgsrctestuserconfirmed.h"

namespace SRCI {

void CMsgSRCTestUserConfirmed::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "Confirmation", confirmation_);
}

}  // namespace SRCI
