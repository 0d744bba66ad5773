#include "umsi/cmsgumshammerforbid.h"

namespace UMSI {

void CMsgUMSHammerForbid::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "Forbid", forbid_);
}

}  // namespace UMSI
