#include "kici/cmsgkicactivateled.h"

namespace KICI {

void CMsgKICActivateLED::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "LEDID", ledId_, SERI::kMayBeLeftOut);
    MSGI::addAttribute(context, "Activate", activate_, SERI::kMayBeLeftOut);
}

}  // namespace KICI
