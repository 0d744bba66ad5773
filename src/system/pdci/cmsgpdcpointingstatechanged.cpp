#include "pdci/cmsgpdcpointingstatechanged.h"

namespace PDCI {

void CMsgPDCPointingStateChanged::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "Action", action_);
    MSGI::addAttribute(context, "Button", button_);
    MSGI::addAttribute(context, "PositionX", positionX_);
    MSGI::addAttribute(context, "PositionY", positionY_);
}

}  // namespace PDCI
