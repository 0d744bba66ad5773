#include "kici/cmsgkicactivateled.h"

namespace KICI {

void CMsgKICActivateLED::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "LEDID", ledId_);
    MSGI::addAttribute(context, "Activate", activate_);
}

}  // namespace KICI
