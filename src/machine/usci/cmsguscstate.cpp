#include "usci/cmsguscstate.h"

namespace USCI {

void CMsgUSCState::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "Started", started_);
    MSGI::addAttribute(context, "SoftStop", softStop_);
}

}  // namespace USCI
